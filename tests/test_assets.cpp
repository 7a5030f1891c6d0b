// The asset lists end to end: a pack built by the pack builder, glyph sheets
// and metrics, loaded by load_assets, then text, frames, every transition
// and the bursts drawn onto the display.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/video.h"
#include "core/pacing.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "gfx/pack.h"
#include "pack/pack_build.h"
#include "gfx/particles.h"
#include "gfx_fixtures.h"

using harness::pixel_rgb;

namespace {

// Solid full-screen pictures and their colours.
struct solid_picture {
  const char* name;
  Uint32 rgb;
} solids[] = {{"intro.jpg", 0x202020}, {"gra.jpg", 0x404040},  {"areyou.jpg", 0x606060},
              {"bad.jpg", 0xffffff},   {"level.jpg", 0xff0000}, {"end1.jpg", 0x00ff00},
              {"end2.jpg", 0x0000ff},  {"end3.jpg", 0xffff00}, {"end4.jpg", 0x00ffff}};

constexpr Uint32 tile_colors[6] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff};
const char* const fonts[] = {"verdana12", "verdana7", "verdana10", "bravo80"};

// Writes every picture and font of the game into `dir` at scale `s`, the
// pictures packed into gfx.pak/gfx.def (or left as plain files).
void write_media(const std::string& dir, int s, bool packed) {
  std::vector<std::string> files;
  auto add = [&](const std::string& name) { files.push_back(dir + name); };
  harness::write_file(dir + "loading.jpg", gfx_test::jpeg_bytes());
  add("loading.jpg");
  for (const auto& p : solids) {
    gfx_test::save_solid_bmp(dir + p.name, 320 * s, 240 * s, p.rgb);
    add(p.name);
  }
  int t = 24 * s;
  gfx_test::save_indexed_bmp(dir + "klocki.jpg", 3 * t, 2 * t,
                             std::vector<Uint32>(tile_colors, tile_colors + 6),
                             [t](int x, int y) { return x / t + 3 * (y / t); });
  add("klocki.jpg");
  gfx_test::save_indexed_bmp(dir + "ja.bmp", 2 * t, t, {0x000000, 0xffffff},
                             [](int x, int y) { return x == 0 && y == 0 ? 0 : 1; });
  add("ja.bmp");
  gfx_test::save_indexed_bmp(dir + "particle.bmp", 30 * s, 5 * s, {0x000000, 0xffffff},
                             [](int x, int y) { return x == 0 && y == 0 ? 0 : 1; });
  add("particle.bmp");
  int rows[] = {19, 11, 16, 0};
  for (int i = 0; i < 4; i++) {
    gfx_test::write_test_font(dir, fonts[i], rows[i] * s);
    add(std::string(fonts[i]) + ".bmp");
  }
  if (!packed) {
    harness::write_file(dir + "gfx.def", "end\n");
    return;
  }
  std::string error;
  ASSERT_TRUE(build_pack(dir, files, error)) << error;
  for (const auto& f : files) std::remove(f.c_str());  // pictures only in the pack
}

// The lines of `text` that are not about the music and effects, which
// another part of the game loads and reports.
std::string picture_messages(const std::string& text) {
  std::istringstream in(text);
  std::string line, rest;
  while (std::getline(in, line))
    if (line.find(".wav") == std::string::npos && line.find(".mod") == std::string::npos &&
        line.find("ALSA") == std::string::npos)
      rest += line + "\n";
  return rest;
}

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_screen_scale(1);
    set_frame_time(frame_ms);
    gfx_test::open_display();
    dir = gfx_test::media_dir();
  }
  // Loads everything; returns what was reported about pictures and fonts
  // (the music and effects are absent here).
  std::string load_all() {
    harness::stderr_capture err;
    load_assets();
    return picture_messages(err.text());
  }
  std::string dir;
};

TEST_F(AssetsTest, LoadAssetsFillsEveryObjectFromThePack) {
  write_media(dir, 1, true);
  EXPECT_EQ(load_all(), "");
  EXPECT_EQ(pack.count, 17);
  // The loading picture is what the display shows while the rest loads.
  EXPECT_NEAR((int)(pixel_rgb(4, 4) & 0xff), 0xc8, 12);
  EXPECT_EQ(pixel_rgb(4, 4) >> 8, 0u);
  EXPECT_EQ(img_title.width, 320);  // then the title picture replaced it
  for (sprite* s : {&img_title, &img_panel, &img_question, &img_lost, &img_level_intro, &img_end, &img_end_border,
                    &img_end_well_done, &img_end_thanks})
    EXPECT_EQ(s->height, 240);
  EXPECT_EQ(img_backdrop.surface, nullptr);  // loaded by level set-up, not here
  EXPECT_EQ(img_tiles.frame_w, 24.0f);
  EXPECT_EQ(img_tiles.frame_h, 24.0f);
  EXPECT_EQ(img_marker.frame_w, 24.0f);
  EXPECT_EQ(img_particle.frame_w, 5.0f);
  EXPECT_EQ(img_particle.frame_h, 5.0f);
  struct spacing {
    font* f;
    int space, line;
  } spacings[] = {{&font_large, 5, 19}, {&font_small, 3, 11},
                  {&font_medium, 4, 16}, {&font_level_number, 5, 0}};
  for (const auto& s : spacings) {
    EXPECT_EQ(s.f->glyph_count, 3);
    EXPECT_EQ(s.f->space_width, s.space);
    EXPECT_EQ(s.f->line_height, s.line);
    EXPECT_NE(s.f->surface, nullptr);
  }
}

TEST_F(AssetsTest, LoadedAssetsDrawTextFramesTransitionsAndBursts) {
  write_media(dir, 1, true);
  load_all();

  // Text, normal and highlighted.
  gfx_test::fill_screen(0);
  font_large.x = 10;
  font_large.y = 10;
  font_large.print("AB", text_align::left, 0, 0);
  EXPECT_EQ(pixel_rgb(11, 12), gfx_test::font_colors[0]);
  EXPECT_EQ(pixel_rgb(16, 12), gfx_test::font_colors[1]);
  EXPECT_EQ(pixel_rgb(14, 12), 0u);  // the glyph sheet's background is transparent
  font_large.style = 1;
  font_large.print("A", text_align::centre, 0, 0);
  font_large.style = 0;
  EXPECT_EQ(pixel_rgb(158, 12), gfx_test::font_bright[0]);  // centred: (320 - 5) / 2

  // Tile frames.
  for (int k = 0; k < 6; k++) {
    img_tiles.x = 24.0f * k;
    img_tiles.y = 100;
    img_tiles.draw_frame(k);
    EXPECT_EQ(pixel_rgb(24 * k + 12, 112), tile_colors[k]) << k;
  }

  // Every transition the game uses, from the game picture to the lost-level
  // picture (or to white for the fades to a colour).
  struct row {
    int type, dir, duration, dist1, dist2;
    double zoom_x0, zoom_y0;
    Uint32 end_rgb;
  } rows[] = {
      {1, 1, 20, 1, 1, 1, 1, 0xffffff},   {2, 8, 10, 50, 50, 1, 1, 0xffffff},
      {3, 1, 10, 1, 1, 1, 1, 0xfefefe},   {4, 8, 10, 50, 250, 1, 1, 0xfefefe},
      {5, 3, 10, 320, 1, 1, 1, 0xffffff}, {6, 5, 20, 120, 120, 0, 1, 0xffffff},
      {6, 1, 20, 110, 10, 0, 0, 0xffffff}, {7, 4, 10, 1, 1, 1, 1, 0xffffff},
      {8, 1, 20, 1, 1, 1, 1, 0xffffff},   {9, 1, 6, 50, 1, 1, 1, 0xffffff},
      {9, 2, 10, 20, 1, 1, 1, 0xffffff},  {9, 4, 6, 20, 1, 1, 1, 0xffffff},
  };
  for (const auto& r : rows) {
    img_panel.draw();
    screen_to_buffer(0);
    img_lost.draw();
    screen_to_buffer(1);
    buffer_to_screen(0);
    transition.type = r.type;
    transition.dir = r.dir;
    transition.duration = r.duration;
    transition.dist1 = r.dist1;
    transition.dist2 = r.dist2;
    transition.zoom_x0 = r.zoom_x0;
    transition.zoom_y0 = r.zoom_y0;
    transition.zoom_alpha = 1;
    transition.set_color(254, 254, 254);
    transition.start();
    int paints = 0;
    bool changed_midway = false;
    while (!transition.finished && paints < 100) {
      transition.paint_step();
      paints++;
      if (paints == r.duration / 2) changed_midway = harness::distinct_colors() > 1 ||
                                                     pixel_rgb(160, 120) != 0x404040;
    }
    EXPECT_EQ(paints, r.duration + 1) << r.type;
    EXPECT_TRUE(changed_midway) << "type " << r.type << " dir " << r.dir;
    Uint32 end = pixel_rgb(0, 0);
    EXPECT_EQ(harness::distinct_colors(), 1) << "type " << r.type << " dir " << r.dir;
    // 0xfefefe becomes 0xf7fbf7 or so on a 16-bit display.
    EXPECT_NEAR((int)(end >> 16), (int)(r.end_rgb >> 16), 8) << r.type;
    EXPECT_NEAR((int)(end & 0xff), (int)(r.end_rgb & 0xff), 8) << r.type;
  }

  // The bursts over a cell.
  gfx_test::fill_screen(0);
  board_x0 = 50;
  board_y0 = 60;
  clear_bursts();
  spawn_burst(24, 0);
  draw_bursts();
  tick_bursts();
  int lit = 0;
  for (int y = 55; y < 95; y++)
    for (int x = 70; x < 105; x++) lit += pixel_rgb(x, y) != 0;
  EXPECT_GT(lit, 0);
  EXPECT_EQ(harness::distinct_colors() > 1, true);
  EXPECT_EQ(pixel_rgb(10, 10), 0u);
}

TEST_F(AssetsTest, LoadImagesTwiceGivesTheSameState) {
  write_media(dir, 1, true);
  load_all();
  auto state = [] {
    std::ostringstream s;
    for (sprite* p : {&img_title, &img_marker, (sprite*)&font_large, (sprite*)&font_level_number,
                      &img_particle, &img_tiles, &img_end_thanks})
      s << p->width << "x" << p->height << " " << p->frame_w << "x" << p->frame_h << ";";
    for (font* f : {&font_large, &font_small, &font_medium, &font_level_number})
      s << f->glyph_count << " " << f->space_width << " " << f->line_height << " "
        << f->glyph_rect[1].w << ";";
    return s.str();
  };
  std::string once = state();
  img_tiles.frame_w = img_tiles.frame_h = 72;  // as a level's own sheet might
  font_large.style = 1;
  load_images();
  EXPECT_EQ(state(), once);
  EXPECT_EQ(font_large.style, 0);
}

TEST_F(AssetsTest, ScaleTwoDoublesFramesAndSpacing) {
  set_screen_scale(2);
  write_media(dir, 2, true);
  load_all();
  EXPECT_EQ(img_tiles.frame_w, 48.0f);
  EXPECT_EQ(img_marker.frame_h, 48.0f);
  EXPECT_EQ(img_particle.frame_w, 10.0f);
  EXPECT_EQ(font_large.space_width, 10);
  EXPECT_EQ(font_large.line_height, 38);
  EXPECT_EQ(font_level_number.line_height, 0);
}

TEST_F(AssetsTest, MissingFilesAreReportedAndLoadingGoesOn) {
  write_media(dir, 1, false);  // plain files
  std::remove((dir + "end3.jpg").c_str());
  std::remove((dir + "verdana7.txt").c_str());
  std::string errors = load_all();
  EXPECT_NE(errors.find("Couldn't load end3.jpg: "), std::string::npos) << errors;
  EXPECT_NE(errors.find("Couldn't load verdana7.txt\n"), std::string::npos) << errors;
  EXPECT_EQ(img_end_well_done.surface, nullptr);
  EXPECT_NE(img_end_thanks.surface, nullptr);
  EXPECT_EQ(font_small.text_width("AB"), 0);
  EXPECT_EQ(font_medium.text_width("AB"), 15);
}

TEST_F(AssetsTest, MissingDirectoryEndsTheProgram) {
  EXPECT_EXIT(load_assets(), ::testing::ExitedWithCode(1), "Couldn't load .*gfx.def\n");
}

// The installed content of the desktop profile, when this build made it.
TEST(InstalledAssets, DesktopMediaLoadsAndDraws) {
  std::string media = harness::dist_media("desktop");
  if (!harness::file_exists(media + "/gfx.def")) GTEST_SKIP() << "no packed pictures in " << media;
  set_screen_scale(1);
  gfx_test::open_display();
  std::string dir = harness::make_game_dir(media) + "/media/";
  data_dir = dir;
  harness::stderr_capture err;
  load_assets();
  std::string text = picture_messages(err.text());
  for (sprite* s : {&img_title, &img_marker, &img_particle, &img_panel, &img_question, &img_lost, &img_level_intro,
                    &img_tiles, &img_end, &img_end_border, &img_end_well_done, &img_end_thanks})
    EXPECT_NE(s->surface, nullptr);
  for (font* f : {&font_large, &font_small, &font_medium, &font_level_number}) {
    EXPECT_GT(f->glyph_count, 0);
    EXPECT_GT(f->text_width("New game"), 0);
  }
  EXPECT_EQ(text, "");
  gfx_test::fill_screen(0);
  font_large.x = 10;
  font_large.y = 10;
  font_large.print("New game", text_align::left, 0, 0);
  EXPECT_GT(harness::distinct_colors(), 1);
}

}  // namespace
