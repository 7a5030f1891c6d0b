// The global pictures and fonts, and the fixed list that loads every picture
// and font of the game into its object.
#include "gfx/assets.h"

#include <unistd.h>

#include "core/files.h"
#include "core/state.h"
#include "assets_table.h"
#include "gfx/pack.h"
#include "layout_table.h"
#include "platform/video.h"

sprite img_title, img_marker, img_particle, img_panel, img_question, img_lost, img_level_intro, img_tiles,
    img_backdrop, img_end, img_end_border, img_end_well_done, img_end_thanks;
font font_large, font_small, font_medium, font_level_number;

namespace {

// One picture, and for a font its metrics file and spacings (the table of
// content/profiles/fonts.txt, which the picture tools draw the sheets by), in
// loading order.
struct picture_entry {
  sprite* img;
  const char* name;
  unsigned char colorkey;
  font* fnt;
  const char* metrics;
  layout::font_spacing spacing;
};

const picture_entry pictures[] = {
    {&img_title, asset::title, 0, nullptr, nullptr, {}},
    {&img_marker, asset::marker, 1, nullptr, nullptr, {}},
    {&font_large, asset::large_font_sheet, 1, &font_large, asset::large_font_metrics,
     layout::font_verdana12},
    {&font_small, asset::small_font_sheet, 1, &font_small, asset::small_font_metrics,
     layout::font_verdana7},
    {&font_medium, asset::medium_font_sheet, 1, &font_medium, asset::medium_font_metrics,
     layout::font_verdana10},
    {&font_level_number, asset::level_number_font_sheet, 1, &font_level_number,
     asset::level_number_font_metrics, layout::font_bravo80},
    {&img_particle, asset::particle, 1, nullptr, nullptr, {}},
    {&img_panel, asset::panel, 0, nullptr, nullptr, {}},
    {&img_question, asset::question, 0, nullptr, nullptr, {}},
    {&img_lost, asset::lost, 0, nullptr, nullptr, {}},
    {&img_level_intro, asset::level_intro, 0, nullptr, nullptr, {}},
    {&img_tiles, asset::tiles[0], 0, nullptr, nullptr, {}},
    {&img_end, asset::end, 0, nullptr, nullptr, {}},
    {&img_end_border, asset::end_border, 0, nullptr, nullptr, {}},
    {&img_end_well_done, asset::end_well_done, 0, nullptr, nullptr, {}},
    {&img_end_thanks, asset::end_thanks, 0, nullptr, nullptr, {}},
};
static_assert(asset::longest_name <= media_name_max, "a media file name outgrows the path buffers");

void set_frame(sprite& img, int size) {
  img.frame_w = img.frame_h = (float)size;
}

sprite loading_picture;
bool late_pictures = false;  // see expect_late_pictures

// False while a late picture's file has not arrived.
bool arrived(const char* prefix, const char* name) {
  if (!late_pictures || pack.count > 0) return true;
  char path[pack_path_size];
  return join_path(path, prefix, name) && access(path, R_OK) == 0;
}

// Loads the entries that `wanted` picks, then sets the sheets' frames.
template <typename pick>
void load_pictures(pick wanted) {
  const char* p = data_dir.c_str();
  for (const picture_entry& e : pictures) {
    if (!wanted(e) || !arrived(p, e.name)) continue;
    e.img->load(p, e.name, e.colorkey, 0);
    if (e.fnt)
      e.fnt->load_metrics(p, e.metrics, e.spacing.space * screen_scale(),
                          e.spacing.line * screen_scale());
  }
  set_frame(img_tiles, layout::cell * screen_scale());   // tile frames, pixels
  set_frame(img_marker, layout::cell * screen_scale());  // marker frames
  set_frame(img_particle, 5 * screen_scale());  // particle frames
}

}  // namespace

void load_images() {
  load_pictures([](const picture_entry&) { return true; });
}

void expect_late_pictures() { late_pictures = true; }

namespace {
void load_loading_picture() {
  if (!loading_picture.surface && arrived(data_dir.c_str(), asset::loading))
    loading_picture.load(data_dir.c_str(), asset::loading, 0, 0);
}
}  // namespace

void load_arrived_images() {
  load_loading_picture();
  load_pictures([](const picture_entry& e) { return e.img->surface == nullptr; });
}

void draw_loading_picture() {
  if (!loading_picture.surface) return;
  loading_picture.x = loading_picture.y = 0;
  loading_picture.draw();
}

void load_assets() {
  const char* p = data_dir.c_str();
  read_pack_dir(p, pack_data_file, pack_dir_file);
  load_loading_picture();
  draw_loading_picture();
  flip();
  load_images();
}
