// The global pictures and fonts, and the fixed list that loads every picture
// and font of the game into its object.
#include "gfx/assets.h"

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

}  // namespace

void load_images() {
  const char* p = data_dir.c_str();
  for (const picture_entry& e : pictures) {
    e.img->load(p, e.name, e.colorkey, 0);
    if (e.fnt) e.fnt->load_metrics(p, e.metrics, e.spacing.space * screen_scale(), e.spacing.line * screen_scale());
  }
  set_frame(img_tiles, layout::cell * screen_scale());   // tile frames, pixels
  set_frame(img_marker, layout::cell * screen_scale());  // marker frames
  set_frame(img_particle, 5 * screen_scale());  // particle frames
}

void load_assets() {
  const char* p = data_dir.c_str();
  read_pack_dir(p, pack_data_file, pack_dir_file);
  img_title.load(p, asset::loading, 0, 0);
  img_title.x = img_title.y = 0;
  img_title.draw();
  flip();
  load_images();
}
