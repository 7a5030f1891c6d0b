// Screen transitions on a 320 x 240 dummy display: what the screen holds at
// the first, a middle and the last step of every type, and when each ends.
#include <gtest/gtest.h>

#include <vector>

#include <SDL_rotozoom.h>

#include "gfx/fade.h"
#include "gfx_fixtures.h"

using gfx_test::raw16;

namespace {

constexpr int W = 320, H = 240;
constexpr Uint32 old_rgb = 0x0000ff, new_rgb = 0xff0000, marker_rgb = 0x00ff00;

void fill(SDL_Surface* s, Uint32 rgb) {
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, rgb >> 16, rgb >> 8, rgb));
}

// Every pixel of the new picture tells where it came from (for x, y < 256).
Uint16 pattern_at(int x, int y) { return (Uint16)(((y & 255) << 8) | (x & 255)); }
void fill_pattern(SDL_Surface* s) {
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++) ((Uint16*)s->pixels)[y * (s->pitch / 2) + x] = pattern_at(x, y);
}

std::vector<Uint16> snapshot(SDL_Surface* s) {
  std::vector<Uint16> v;
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++) v.push_back(raw16(s, x, y));
  return v;
}

class FadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_test::open_display(W, H);
    fill(back_buffer[0], old_rgb);
    fill(back_buffer[1], new_rgb);
    fill(screen, marker_rgb);
  }
  void begin(int type, int dir, int duration, int d1 = 1, int d2 = 1) {
    transition.type = type;
    transition.dir = dir;
    transition.duration = duration;
    transition.dist1 = d1;
    transition.dist2 = d2;
    transition.start();
  }
  void steps(int n) {
    for (int i = 0; i < n; i++) transition.paint_step();
  }
  Uint32 rgb(int x, int y) { return harness::pixel_rgb(x, y); }
  // Pixel (x, y) of the screen shows pixel (sx, sy) of the new picture.
  void expect_from(int x, int y, int sx, int sy, const std::string& what) {
    EXPECT_EQ(raw16(screen, x, y), pattern_at(sx, sy))
        << what << " at (" << x << "," << y << ") wanted (" << sx << "," << sy << ")";
  }
};

TEST_F(FadeTest, EveryTypeFinishesAfterDurationPlusOnePaints) {
  struct row {
    int type, dir;
  } rows[] = {{1, 1}, {2, 8}, {3, 1}, {4, 8}, {5, 3}, {6, 1}, {7, 1}, {8, 1}, {8, 2}, {9, 1}};
  for (const auto& r : rows) {
    transition.zoom_x0 = transition.zoom_y0 = 0.5;
    begin(r.type, r.dir, 10, 50, 50);
    steps(10);
    EXPECT_EQ(transition.finished, 0) << r.type;
    steps(1);
    EXPECT_EQ(transition.finished, 1) << r.type;
    // Once finished, painting does nothing.
    fill(screen, marker_rgb);
    int counter = transition.counter;
    steps(3);
    EXPECT_EQ(harness::distinct_colors(), 1) << r.type;
    EXPECT_EQ(transition.counter, counter) << r.type;
  }
  // Durations below 1 count as 1: two paints.
  begin(1, 1, 0);
  EXPECT_EQ(transition.duration, 1);
  steps(1);
  EXPECT_EQ(transition.finished, 0);
  steps(1);
  EXPECT_EQ(transition.finished, 1);
}

TEST_F(FadeTest, CrossFadeAlphaRisesToOpaque) {
  begin(1, 1, 10);
  int expected[] = {25, 51, 76, 102, 127, 153, 178, 204, 229, 255, 255};
  for (int a : expected) {
    steps(1);
    EXPECT_EQ(back_buffer[1]->format->alpha, a);
  }
  EXPECT_EQ(rgb(100, 100), new_rgb);
  begin(1, 1, 1);
  steps(1);
  EXPECT_EQ(back_buffer[1]->format->alpha, 255);
}

TEST_F(FadeTest, CrossFadeBlendsOldIntoNew) {
  begin(1, 1, 10);
  steps(1);  // alpha 25: mostly the old blue
  Uint32 c = rgb(5, 5);
  EXPECT_LT(c >> 16, 0x30u);
  EXPECT_GT(c & 0xff, 0xd0u);
  steps(4);  // alpha 127: half way
  c = rgb(5, 5);
  EXPECT_NEAR((int)(c >> 16), 0x7f, 12);
  EXPECT_NEAR((int)(c & 0xff), 0x80, 12);
  steps(6);
  EXPECT_EQ(rgb(5, 5), new_rgb);
  EXPECT_EQ(harness::distinct_colors(), 1);
}

TEST_F(FadeTest, FadeToColourFillsTheNewPictureOnce) {
  transition.set_color(255, 255, 255);
  begin(3, 1, 4);
  EXPECT_EQ(harness::distinct_colors(), 1);  // start draws nothing
  SDL_Surface* keep = screen;
  screen = back_buffer[1];
  EXPECT_EQ(harness::distinct_colors(), 1);
  EXPECT_EQ(harness::pixel_rgb(W - 1, H - 1), 0xffffffu);
  screen = keep;
  steps(2);  // alpha 127
  EXPECT_NEAR((int)(rgb(7, 7) >> 16), 0x80, 20);  // 16-bit blending is coarse
  steps(3);
  EXPECT_EQ(rgb(7, 7), 0xffffffu);
}

// The new picture (solid) lies with its top-left corner at (cx, cy): sample
// the screen around the edges of that rectangle.
void expect_covered(int cx, int cy, Uint32 inside, Uint32 outside, const std::string& what) {
  int xs[] = {0, cx - 1, cx, cx + W - 1, cx + W, W - 1};
  int ys[] = {0, cy - 1, cy, cy + H - 1, cy + H, H - 1};
  for (int x : xs)
    for (int y : ys) {
      if (x < 0 || y < 0 || x >= W || y >= H) continue;
      bool in = x >= cx && x < cx + W && y >= cy && y < cy + H;
      EXPECT_EQ(harness::pixel_rgb(x, y), in ? inside : outside)
          << what << " at " << x << "," << y;
    }
}

TEST_F(FadeTest, SlidesComeInFromEveryDirection) {
  // dist1 50, dist2 30, duration 10: after one step A = 5 and B = 3.
  struct row {
    int dir, cx, cy;
  } rows[] = {{1, 0, 45},  {2, 0, -45},  {3, 45, 0},    {4, -45, 0},
              {5, 27, 45}, {6, 27, -45}, {7, 45, -27},  {8, -45, -27}};
  for (const auto& r : rows) {
    fill(screen, marker_rgb);
    begin(5, r.dir, 10, 50, 30);
    steps(1);
    // The slide alone neither redraws the old picture nor fades.
    expect_covered(r.cx, r.cy, new_rgb, marker_rgb, "dir " + std::to_string(r.dir));
    steps(4);  // A = 25, B = 15
    int half_x = r.cx == 0 ? 0 : r.cx / 9 * 5, half_y = r.cy == 0 ? 0 : r.cy / 9 * 5;
    expect_covered(half_x, half_y, new_rgb, marker_rgb, "middle dir " + std::to_string(r.dir));
    steps(6);
    EXPECT_EQ(harness::distinct_colors(), 1) << r.dir;
    EXPECT_EQ(rgb(0, 0), new_rgb) << r.dir;
  }
  fill(screen, marker_rgb);
  begin(5, 9, 10, 50, 30);  // no such direction: nothing laid over
  steps(11);
  EXPECT_EQ(harness::distinct_colors(), 1);
  EXPECT_EQ(rgb(0, 0), marker_rgb);
}

TEST_F(FadeTest, SlideAndFadeRedrawsTheOldPicture) {
  begin(2, 8, 10, 50, 50);
  steps(1);  // at (-45, -45), alpha 25
  Uint32 covered = rgb(W - 46, H - 46), uncovered = rgb(W - 45, 100);
  EXPECT_EQ(uncovered, old_rgb);
  EXPECT_NE(covered, old_rgb);
  EXPECT_LT(covered >> 16, 0x30u);
  steps(9);  // step 10: at (0, 0), opaque
  EXPECT_EQ(rgb(0, 0), new_rgb);
  EXPECT_EQ(harness::distinct_colors(), 1);
  transition.set_color(255, 255, 255);
  begin(4, 1, 10, 100, 100);
  steps(11);
  EXPECT_EQ(rgb(0, 0), 0xffffffu);
  EXPECT_EQ(harness::distinct_colors(), 1);
}

TEST_F(FadeTest, ZoomGrowsTheNewPictureToFullSize) {
  transition.zoom_x0 = 0;
  transition.zoom_y0 = 1;
  transition.zoom_alpha = 0;
  begin(6, 1, 10, 0, 0);
  steps(1);  // x factor 0.1: a full-height slice 32 wide
  ASSERT_NE(back_buffer[2], nullptr);
  EXPECT_EQ(back_buffer[2]->w, 32);
  EXPECT_EQ(back_buffer[2]->h, H);
  EXPECT_EQ(rgb(31, H - 1), new_rgb);
  EXPECT_EQ(rgb(32, 0), old_rgb);
  steps(4);
  EXPECT_EQ(back_buffer[2]->w, 160);
  EXPECT_EQ(rgb(159, 5), new_rgb);
  EXPECT_EQ(rgb(160, 5), old_rgb);
  steps(6);
  EXPECT_EQ(back_buffer[2]->w, W);
  EXPECT_EQ(harness::distinct_colors(), 1);
  EXPECT_EQ(rgb(0, 0), new_rgb);

  transition.zoom_alpha = 1;  // the zoomed picture fades in too: half way at step 5
  begin(6, 1, 10, 0, 0);
  steps(5);
  // 5 bits of red and blue on the screen, and each SDL rounds its own way.
  const Uint32 mixed = rgb(5, 5);
  EXPECT_NEAR(static_cast<int>(mixed >> 16), 127, 12) << std::hex << mixed;
  EXPECT_NEAR(static_cast<int>(mixed & 255), 128, 12) << std::hex << mixed;
  EXPECT_EQ(rgb(W - 1, 5), old_rgb);
}

TEST_F(FadeTest, ZoomedPictureIsTheLibrarysZoomOfTheNewPicture) {
  fill_pattern(back_buffer[1]);
  transition.zoom_x0 = 0.25;
  transition.zoom_y0 = 0.5;
  transition.zoom_alpha = 0;
  begin(6, 5, 10, 120, 60);
  steps(7);
  std::vector<Uint16> painted = snapshot(screen);
  // Step 7 by hand: factors 0.25 + 7 x 0.075 and 0.5 + 7 x 0.05, corner
  // (60 - 42, 120 - 84).
  SDL_Surface* z = zoomSurface(back_buffer[1], 0.25 + 7 * (float)(0.75 / 10), 0.5 + 7 * (float)(0.5 / 10),
                               SMOOTHING_OFF);
  buffer_to_screen(0);
  SDL_Rect at = {18, 36, 0, 0};
  SDL_BlitSurface(z, nullptr, screen, &at);
  SDL_FreeSurface(z);
  EXPECT_TRUE(snapshot(screen) == painted);
}

class WipeTest : public FadeTest {
 protected:
  void SetUp() override {
    FadeTest::SetUp();
    fill_pattern(back_buffer[1]);
  }
};

TEST_F(WipeTest, WipeShowsTheRevealedPartAndStretchesItsEdgeLine) {
  // Duration 10: 24 rows or 32 columns a step.
  struct sample {
    int x, y, sx, sy;
  };
  struct row {
    int dir, step;
    std::vector<sample> samples;
  } rows[] = {
      {1, 1, {{10, 0, 10, 0}, {10, 23, 10, 23}, {10, 24, 10, 24}, {10, 200, 10, 24}}},
      {1, 5, {{10, 119, 10, 119}, {10, 120, 10, 120}, {10, 239, 10, 120}}},
      {1, 11, {{10, 239, 10, 239}, {200, 130, 200, 130}}},
      {2, 1, {{10, 216, 10, 216}, {10, 239, 10, 239}, {10, 215, 10, 216}, {10, 0, 10, 216}}},
      {2, 11, {{10, 0, 10, 0}}},
      {3, 1, {{31, 5, 31, 5}, {32, 5, 32, 5}, {200, 5, 32, 5}, {250, 239, 32, 239}}},
      {4, 5, {{160, 5, 160, 5}, {250, 7, 250, 7}, {159, 5, 160, 5}, {0, 5, 160, 5}}},
      {4, 11, {{0, 9, 0, 9}}},
  };
  for (const auto& r : rows) {
    fill(screen, marker_rgb);
    begin(7, r.dir, 10);
    steps(r.step);
    for (const auto& s : r.samples)
      expect_from(s.x, s.y, s.sx, s.sy, "dir " + std::to_string(r.dir) + " step " +
                                            std::to_string(r.step));
  }
}

TEST_F(WipeTest, WipeFromTheBottomBeforeAnyRowIsRevealedStretchesTheLastRow) {
  begin(7, 2, 300);  // 0.8 rows a step: nothing revealed in step 1
  steps(1);
  expect_from(10, 0, 10, 239, "top");
  expect_from(10, 239, 10, 239, "bottom");
}

TEST_F(WipeTest, WipeOfAPictureInAnotherFormatLooksTheSame) {
  begin(7, 3, 10);
  steps(5);
  std::vector<Uint16> fast = snapshot(screen);
  // A 32-bit new picture cannot be stretched straight onto the 16-bit screen.
  SDL_Surface* wide = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, 0xff0000, 0xff00, 0xff, 0);
  SDL_BlitSurface(back_buffer[1], nullptr, wide, nullptr);
  SDL_Surface* keep = back_buffer[1];
  back_buffer[1] = wide;
  fill(screen, marker_rgb);
  begin(7, 3, 10);
  steps(5);
  back_buffer[1] = keep;
  SDL_FreeSurface(wide);
  EXPECT_TRUE(snapshot(screen) == fast);
}

TEST_F(WipeTest, InterlacedRevealCopiesOwnBandsFromBothEdges) {
  begin(8, 1, 10);  // 24 rows a step
  steps(1);
  for (int y : {0, 2, 24, 239, 237, 215}) expect_from(10, y, 10, y, "copied row");
  for (int y : {1, 23, 26, 238, 214}) EXPECT_EQ(rgb(10, y), marker_rgb) << y;
  steps(10);
  EXPECT_TRUE(snapshot(screen) == snapshot(back_buffer[1]));  // every row in the end

  fill(screen, marker_rgb);
  begin(8, 3, 10);  // columns
  steps(1);
  expect_from(0, 5, 0, 5, "column 0");
  expect_from(W - 1, 5, W - 1, 5, "last column");
  EXPECT_EQ(rgb(1, 5), marker_rgb);
  steps(10);
  EXPECT_TRUE(snapshot(screen) == snapshot(back_buffer[1]));

  for (int dir : {2, 4}) {
    fill(screen, marker_rgb);
    begin(8, dir, 10);
    steps(11);
    EXPECT_EQ(harness::distinct_colors(), 1) << dir;
    EXPECT_EQ(transition.finished, 1);
  }
}

TEST_F(WipeTest, BlindsGrowFromEachBarsEdge) {
  begin(9, 1, 10, 50);
  EXPECT_EQ(transition.dist2, 5);  // ceil(240 / 50) rows a bar
  steps(1);                        // 0.5 rows: nothing yet
  EXPECT_EQ(harness::distinct_colors(), 1);
  steps(1);  // one row of each bar
  for (int y : {0, 5, 235}) expect_from(10, y, 10, y, "bar top");
  for (int y : {1, 4, 236}) EXPECT_EQ(rgb(10, y), marker_rgb) << y;
  steps(9);
  EXPECT_TRUE(snapshot(screen) == snapshot(back_buffer[1]));

  fill(screen, marker_rgb);
  begin(9, 2, 10, 20);  // 12 rows a bar, 1.2 rows a step, from the bottom
  EXPECT_EQ(transition.dist2, 12);
  steps(5);  // 6 rows
  for (int y : {234, 239, 222, 227}) expect_from(10, y, 10, y, "bar bottom");
  for (int y : {233, 228, 221}) EXPECT_EQ(rgb(10, y), marker_rgb) << y;
  steps(6);
  EXPECT_TRUE(snapshot(screen) == snapshot(back_buffer[1]));

  struct row {
    int dir, bars, step;
    std::vector<int> copied, untouched;  // columns
  } cols[] = {
      {3, 4, 3, {0, 23, 80, 103}, {24, 79, 104}},    // 80 wide bars, 8 columns a step
      {4, 4, 3, {319, 296, 239, 216}, {295, 240, 215}},
  };
  for (const auto& r : cols) {
    fill(screen, marker_rgb);
    begin(9, r.dir, 10, r.bars);
    steps(r.step);
    for (int x : r.copied) expect_from(x, 7, x, 7, "dir " + std::to_string(r.dir));
    for (int x : r.untouched) EXPECT_EQ(rgb(x, 7), marker_rgb) << r.dir << " " << x;
    steps(11 - r.step);
    EXPECT_TRUE(snapshot(screen) == snapshot(back_buffer[1])) << r.dir;
  }

  fill(screen, marker_rgb);
  begin(9, 1, 2, 0);  // no bars counts as one full-height bar
  EXPECT_EQ(transition.dist1, 1);
  EXPECT_EQ(transition.dist2, H);
  steps(3);
  EXPECT_TRUE(snapshot(screen) == snapshot(back_buffer[1]));
}

}  // namespace
