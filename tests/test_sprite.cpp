// Sprite loading and drawing on small synthetic pictures under the dummy
// display: frame arithmetic, colour keys, position truncation, reloads.
#include <gtest/gtest.h>

#include "gfx/pack.h"
#include "gfx/sprite.h"
#include "gfx_fixtures.h"

using gfx_test::fill_screen;
using harness::pixel_rgb;

namespace {

constexpr Uint32 black = 0x000000;
// Frame k of the 72 x 48 test sheet (3 columns, 2 rows of 24 x 24) has
// colour frame_colors[k].
constexpr Uint32 frame_colors[6] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff};

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_test::open_display();
    dir = gfx_test::media_dir();
    gfx_test::save_indexed_bmp(dir + "sheet.bmp", 72, 48,
                               std::vector<Uint32>(frame_colors, frame_colors + 6),
                               [](int x, int y) { return x / 24 + 3 * (y / 24); });
    gfx_test::save_indexed_bmp(dir + "keyed.bmp", 4, 4, {0xffffff, 0x000000, 0x00ff00},
                               [](int x, int) { return x < 2 ? 2 : 0; });  // index 2 left
    harness::write_file(dir + "blue.jpg", gfx_test::jpeg_bytes());
    gfx_test::save_solid_bmp(dir + "white4.bmp", 4, 4, 0xffffff);
  }
  std::string dir;
};

TEST_F(SpriteTest, LoadSetsSizesAndFrameToTheWholePicture) {
  sprite s;
  s.x = 7;
  ASSERT_EQ(s.load(dir.c_str(), "sheet.bmp", 0, 0), 0);
  EXPECT_EQ(s.width, 72);
  EXPECT_EQ(s.height, 48);
  EXPECT_EQ(s.frame_w, 72.0f);
  EXPECT_EQ(s.frame_h, 48.0f);
  EXPECT_EQ(s.x, 7.0f);  // position untouched
  EXPECT_EQ(s.surface->format->BitsPerPixel, screen->format->BitsPerPixel);
  s.frame_w = s.frame_h = 24;
  ASSERT_EQ(s.load(dir.c_str(), "sheet.bmp", 0, 0), 0);
  EXPECT_EQ(s.frame_w, 72.0f);  // a reload gives the whole picture back
}

TEST_F(SpriteTest, ChooseBlitTakesFramesRowByRow) {
  sprite s;
  s.load(dir.c_str(), "sheet.bmp", 0, 0);
  s.frame_w = s.frame_h = 24;
  s.x = 100;
  s.y = 50;
  struct row {
    int number;
    bool drawn;
    Uint32 color;
  } rows[] = {{0, true, frame_colors[0]}, {2, true, frame_colors[2]}, {4, true, frame_colors[4]},
              {5, true, frame_colors[5]}, {6, false, 0},              {-1, false, 0},
              {100000, false, 0}};
  for (const auto& r : rows) {
    fill_screen(black);
    harness::stderr_capture err;
    s.draw_frame(r.number);
    EXPECT_EQ(err.text(), "") << r.number;
    if (r.drawn) {
      EXPECT_EQ(pixel_rgb(100, 50), r.color) << r.number;
      EXPECT_EQ(pixel_rgb(123, 73), r.color) << r.number;
      EXPECT_EQ(pixel_rgb(124, 50), black) << r.number;  // one frame wide
      EXPECT_EQ(pixel_rgb(100, 74), black) << r.number;
    } else {
      EXPECT_EQ(gfx_test::raw16(screen, 100, 50), 0) << r.number;
      EXPECT_EQ(harness::distinct_colors(), 1) << r.number;
    }
  }
}

TEST_F(SpriteTest, ChooseBlitWithoutColumnsDrawsNothing) {
  sprite empty;
  sprite wide;
  wide.load(dir.c_str(), "white4.bmp", 0, 0);
  wide.frame_w = 5;  // wider than the picture
  fill_screen(black);
  harness::stderr_capture err;
  empty.draw_frame(0);
  wide.draw_frame(0);
  EXPECT_EQ(err.text(), "");
  EXPECT_EQ(harness::distinct_colors(), 1);
}

TEST_F(SpriteTest, BlitPartCopiesTheSourceRectangleToThePosition) {
  sprite s;
  s.load(dir.c_str(), "sheet.bmp", 0, 0);
  s.x = 10;
  s.y = 20;
  fill_screen(black);
  s.draw_part(24, 24, 30, 10);  // frame 4 and the first 6 columns of frame 5
  EXPECT_EQ(pixel_rgb(10, 20), frame_colors[4]);
  EXPECT_EQ(pixel_rgb(33, 29), frame_colors[4]);
  EXPECT_EQ(pixel_rgb(34, 29), frame_colors[5]);
  EXPECT_EQ(pixel_rgb(39, 29), frame_colors[5]);
  EXPECT_EQ(pixel_rgb(40, 20), black);
  EXPECT_EQ(pixel_rgb(10, 30), black);
}

TEST_F(SpriteTest, PositionsAreTruncatedTowardZero) {
  sprite s;
  s.load(dir.c_str(), "white4.bmp", 0, 0);
  struct row {
    float x, y;
    int left, top;  // where the 4 x 4 picture lands
  } rows[] = {{10.9f, -0.5f, 10, 0}, {-1.5f, 3.99f, -1, 3}, {0.0f, 7.5f, 0, 7}};
  for (const auto& r : rows) {
    fill_screen(black);
    s.x = r.x;
    s.y = r.y;
    s.draw();
    int left = r.left < 0 ? 0 : r.left;
    EXPECT_EQ(pixel_rgb(left, r.top), 0xffffffu) << r.x << "," << r.y;
    EXPECT_EQ(pixel_rgb(r.left + 3, r.top + 3), 0xffffffu) << r.x << "," << r.y;
    EXPECT_EQ(pixel_rgb(r.left + 4, r.top), black) << r.x << "," << r.y;
    EXPECT_EQ(pixel_rgb(left, r.top + 4), black) << r.x << "," << r.y;
    if (r.top > 0) EXPECT_EQ(pixel_rgb(left, r.top - 1), black) << r.x << "," << r.y;
  }
}

TEST_F(SpriteTest, ColourKeyComesFromAPalettedPicturesTopLeftPixelOnly) {
  struct row {
    const char* name;
    unsigned char colorkey;
    Uint32 left, right;  // colours at (0, 0) and (3, 3) over a red screen
  } rows[] = {
      {"keyed.bmp", 1, 0xff0000, 0xffffff},  // index 2 (green) is transparent
      {"keyed.bmp", 0, 0x00ff00, 0xffffff},
      {"blue.jpg", 1, gfx_test::jpeg_rgb, gfx_test::jpeg_rgb},  // no palette: opaque
  };
  for (const auto& r : rows) {
    sprite s;
    ASSERT_EQ(s.load(dir.c_str(), r.name, r.colorkey, 0), 0) << r.name;
    fill_screen(0xff0000);
    s.draw();
    // 16-bit display: compare with a tolerance for the lost low bits and the
    // JPEG's rounding.
    auto near = [](Uint32 a, Uint32 b) {
      for (int sh = 0; sh < 24; sh += 8)
        if (std::abs((int)((a >> sh) & 255) - (int)((b >> sh) & 255)) > 12) return false;
      return true;
    };
    EXPECT_TRUE(near(pixel_rgb(0, 0), r.left)) << r.name << " " << std::hex << pixel_rgb(0, 0);
    EXPECT_TRUE(near(pixel_rgb(3, 3), r.right)) << r.name << " " << std::hex << pixel_rgb(3, 3);
  }
}

TEST_F(SpriteTest, FailedLoadKeepsThePreviousPicture) {
  sprite s;
  s.load(dir.c_str(), "white4.bmp", 0, 0);
  SDL_Surface* before = s.surface;
  harness::stderr_capture err;
  EXPECT_EQ(s.load(dir.c_str(), "missing.bmp", 0, 0), -1);
  std::string text = err.text();
  EXPECT_EQ(text.rfind("Couldn't load missing.bmp: ", 0), 0u) << text;
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(s.surface, before);
  EXPECT_EQ(s.width, 4);
  fill_screen(black);
  s.draw();
  EXPECT_EQ(pixel_rgb(0, 0), 0xffffffu);
}

TEST_F(SpriteTest, OverlongPathIsRefused) {
  sprite s;
  std::string name(300, 'a');
  harness::stderr_capture err;
  EXPECT_EQ(s.load(dir.c_str(), name.c_str(), 0, 0), -1);
  EXPECT_NE(err.text().find(": path too long\n"), std::string::npos);
}

TEST_F(SpriteTest, AlphaIsTakenModulo256AndIgnoredWithoutAPicture) {
  sprite s;
  s.load(dir.c_str(), "white4.bmp", 0, 0);
  s.set_alpha(300);
  EXPECT_EQ(s.surface->format->alpha, 44);
  EXPECT_TRUE(s.surface->flags & SDL_SRCALPHA);
  sprite empty;
  harness::stderr_capture err;
  empty.set_alpha(10);
  EXPECT_EQ(err.text(), "");
}

TEST_F(SpriteTest, BlitOfAnEmptySpriteReportsAndDrawsNothing) {
  sprite empty;
  fill_screen(black);
  harness::stderr_capture err;
  empty.draw();
  EXPECT_EQ(err.text(), "Blit error: sprite::Blit()\n");
  EXPECT_EQ(harness::distinct_colors(), 1);
}

TEST_F(SpriteTest, BeforeVideoIsReadyOnlyBlitDraws) {
  sprite s;
  s.load(dir.c_str(), "white4.bmp", 0, 0);
  set_video_ready(0);
  fill_screen(black);
  s.draw_frame(0);
  s.draw_part(0, 0, 4, 4);
  EXPECT_EQ(harness::distinct_colors(), 1);
  s.draw();
  EXPECT_EQ(pixel_rgb(0, 0), 0xffffffu);
}

}  // namespace
