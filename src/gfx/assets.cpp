// The global pictures and fonts, and the fixed lists that load every asset
// of the game into its object.
#include "gfx/assets.h"

#include "audio/audio.h"
#include "core/state.h"
#include "gfx/pack.h"
#include "gfx/particles.h"
#include "platform/video.h"

sprite img_intro, img_ja, img_particle, img_gra, img_areyou, img_bad, img_level, img_klocki,
    img_backdrop, img_end1, img_end2, img_end3, img_end4;
font font_verdana12, font_verdana7, font_verdana10, font_bravo80;

namespace {

// One picture, and for a font its metrics file and spacings (pixels at
// scale 1), in loading order.
struct picture_entry {
  sprite* img;
  const char* name;
  unsigned char colorkey;
  font* fnt;
  const char* metrics;
  int space_width, line_height;
};

const picture_entry pictures[] = {
    {&img_intro, "intro.jpg", 0, nullptr, nullptr, 0, 0},
    {&img_ja, "ja.bmp", 1, nullptr, nullptr, 0, 0},
    {&font_verdana12, "verdana12.bmp", 1, &font_verdana12, "verdana12.txt", 5, 19},
    {&font_verdana7, "verdana7.bmp", 1, &font_verdana7, "verdana7.txt", 3, 11},
    {&font_verdana10, "verdana10.bmp", 1, &font_verdana10, "verdana10.txt", 4, 16},
    {&font_bravo80, "bravo80.bmp", 1, &font_bravo80, "bravo80.txt", 5, 0},
    {&img_particle, "particle.bmp", 1, nullptr, nullptr, 0, 0},
    {&img_gra, "gra.jpg", 0, nullptr, nullptr, 0, 0},
    {&img_areyou, "areyou.jpg", 0, nullptr, nullptr, 0, 0},
    {&img_bad, "bad.jpg", 0, nullptr, nullptr, 0, 0},
    {&img_level, "level.jpg", 0, nullptr, nullptr, 0, 0},
    {&img_klocki, "klocki.jpg", 0, nullptr, nullptr, 0, 0},
    {&img_end1, "end1.jpg", 0, nullptr, nullptr, 0, 0},
    {&img_end2, "end2.jpg", 0, nullptr, nullptr, 0, 0},
    {&img_end3, "end3.jpg", 0, nullptr, nullptr, 0, 0},
    {&img_end4, "end4.jpg", 0, nullptr, nullptr, 0, 0},
};

struct effect_entry {
  sound* snd;
  const char* name;
};

const effect_entry effects[] = {
    {&snd_ts_1, "ts_1.wav"},       {&snd_ts_2, "ts_2.wav"},   {&snd_level, "level.wav"},
    {&snd_level_n, "level_n.wav"}, {&snd_maybe, "maybe.wav"}, {&snd_ts_end, "ts_end.wav"},
};

void set_frame(sprite& img, int size) {
  img.frame_w = img.frame_h = (float)size;
}

}  // namespace

void load_images() {
  const char* p = data_dir_c;
  for (const picture_entry& e : pictures) {
    e.img->Load(p, e.name, e.colorkey, 0);
    if (e.fnt) e.fnt->LoadMetrics(p, e.metrics, e.space_width * scale, e.line_height * scale);
  }
  set_frame(img_klocki, 24 * scale);   // tile frames, pixels
  set_frame(img_ja, 24 * scale);       // marker frames
  set_frame(img_particle, 5 * scale);  // particle frames
}

void load_assets() {
  const char* p = data_dir_c;
  read_pack_dir(p, pack_data_file, pack_dir_file);
  img_intro.Load(p, "loading.jpg", 0, 0);
  img_intro.x = img_intro.y = 0;
  img_intro.Blit();
  flip();
  load_images();
  clear_bursts();
  music.load(p, "intro.mod");
  music.play();  // the title music starts before the effects load
  for (const effect_entry& e : effects) e.snd->load(p, e.name);
}
