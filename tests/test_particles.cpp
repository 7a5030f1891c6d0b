// Particle bursts: where a burst's particles go and when they die, emission
// by age, fading and removal, the pool of five slots, and the direct blend
// that draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/pacing.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/particles.h"
#include "platform/video.h"
#include "gfx_fixtures.h"

namespace {

int live(const emitter& e) {
  int n = 0;
  for (particle* p = e.particles; p; p = p->next) n++;
  return n;
}

// The display's pixels, raw, row by row.
std::vector<Uint16> screen_pixels() {
  std::vector<Uint16> v;
  for (int y = 0; y < screen->h; y++)
    for (int x = 0; x < screen->w; x++) v.push_back(gfx_test::raw16(screen, x, y));
  return v;
}

void set_screen_pixels(const std::vector<Uint16>& v) {
  for (int y = 0; y < screen->h; y++)
    for (int x = 0; x < screen->w; x++)
      ((Uint16*)screen->pixels)[y * (screen->pitch / 2) + x] = v[y * screen->w + x];
}

// Largest difference of one colour channel between two 16-bit pictures, in
// 64ths of the channel's range (one step of a 5-bit channel counts 2).
int largest_difference(const std::vector<Uint16>& a, const std::vector<Uint16>& b) {
  const SDL_PixelFormat* f = screen->format;
  const Uint32 masks[] = {f->Rmask, f->Gmask, f->Bmask};
  int worst = 0;
  for (size_t i = 0; i < a.size(); i++)
    for (Uint32 m : masks) {
      int bits = __builtin_popcount(m), shift = __builtin_ctz(m);
      int d = std::abs((int)((a[i] & m) >> shift) - (int)((b[i] & m) >> shift));
      worst = std::max(worst, d << (6 - bits));
    }
  return worst;
}

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    srand(1);  // the same particles whether tests run alone or together
    set_frame_time(frame_ms);
    set_screen_scale(1);
    board_x0 = board_y0 = 0;
    clear_bursts();
  }
  void TearDown() override { clear_bursts(); }
};

// A burst over a cell, followed frame by frame as the play draws it: every
// particle stays within the cell widened by the farthest it can drift, none
// is drawn more than half opaque, every particle dies within its longest life
// after the emission stops, and the slot is free after two seconds.
TEST_F(ParticleTest, ABurstStaysNearItsCellAndDiesInTime) {
  for (int s : {1, 2}) {
    SCOPED_TRACE(s);
    set_screen_scale(s);
    board_x0 = 60;
    board_y0 = 30;
    clear_bursts();
    const int cell = 24 * s;
    spawn_burst(3 * cell, 2 * cell);
    const float left = 60.0f + 3 * cell, top = 30.0f + 2 * cell;
    // 0.5 pixel a frame for at most 25 frames.
    const float drift = 13.0f;
    emitter& e = bursts[0];
    int frames = 0, most = 0;
    while (burst_timer[0] > 0) {
      e.update();  // what draw_bursts does before it draws
      for (particle* p = e.particles; p; p = p->next) {
        EXPECT_GE(p->x, left - drift);
        EXPECT_LT(p->x, left + cell + drift);
        EXPECT_GE(p->y, top - drift);
        EXPECT_LT(p->y, top + cell + drift);
        EXPECT_LE(p->alpha / 4, 127) << "more than half opaque";
      }
      most = std::max(most, live(e));
      tick_bursts();
      frames++;
    }
    EXPECT_EQ(frames, 40) << "the slot is busy for two seconds";
    EXPECT_GE(most, 15);
    // Emission stops at 20 frames; the longest life is 24 frames.
    for (int i = 0; i < 5; i++) e.update();
    EXPECT_EQ(live(e), 0);
  }
}

TEST_F(ParticleTest, BatchThenOneParticleEverySecondFrame) {
  spawn_burst(0, 0);
  emitter& e = bursts[0];
  // No particle lives fewer than 15 updates, so up to age 14 every particle
  // emitted is still in the list.
  for (int age = 0; age <= 14; age++) {
    e.update();
    EXPECT_EQ(live(e), 15 + (age + 1) / 2) << "age " << age;
  }
  int total = live(e);
  for (int age = 15; age < 20; age++) {
    int before = live(e);
    e.update();
    // Odd ages emit one more; deaths only remove.
    total += age % 2;
    EXPECT_LE(live(e), before + age % 2);
  }
  EXPECT_EQ(total, 25);
  for (int age = 20; age < 60; age++) e.update();
  EXPECT_EQ(live(e), 0);  // lives are at most 24 frames
}

TEST_F(ParticleTest, ParticlesMoveFadeAndDie) {
  emitter e;
  e.fade_frames = 6;
  e.duration = 0;  // no emission
  e.age = 1;
  e.particles = new particle{15, 10.0f, 20.0f, 0.6f, 0.8f, 0.5f, 300, 50.0f, 0.0f, nullptr};
  std::vector<int> drawn;
  for (int i = 0; i < 16; i++) {
    e.update();
    if (e.particles) drawn.push_back(e.particles->alpha / 4);
  }
  std::vector<int> expected(9, 75);
  for (int a : {62, 50, 37, 25, 12, 0}) expected.push_back(a);
  EXPECT_EQ(drawn, expected);  // 15 frames, life 14 down to 0
  EXPECT_EQ(e.particles, nullptr);

  e.particles = new particle{5, 10.0f, 20.0f, 0.6f, 0.8f, 0.5f, 100, 10.0f, 0.0f, nullptr};
  e.update();
  EXPECT_FLOAT_EQ(e.particles->x, 10.3f);
  EXPECT_FLOAT_EQ(e.particles->y, 20.4f);
}

TEST_F(ParticleTest, ASixthBurstWhileFiveAreBusyIsIgnored) {
  for (int i = 0; i < 5; i++) {
    spawn_burst(24 * i, 0);
    tick_bursts();
  }
  EXPECT_EQ(burst_timer[0], 35);
  EXPECT_EQ(burst_timer[4], 39);
  spawn_burst(200, 200);
  for (const emitter& e : bursts) EXPECT_NE(e.area_x, 200);
  for (int i = 0; i < 35; i++) tick_bursts();
  EXPECT_EQ(burst_timer[0], 0);  // slot 0 is free again
  spawn_burst(200, 200);
  EXPECT_EQ(bursts[0].area_x, 200);
  EXPECT_EQ(burst_timer[0], 40);
}

TEST_F(ParticleTest, ReusedSlotKeepsItsLeftoverParticles) {
  spawn_burst(0, 0);
  for (int i = 0; i < 40; i++) {
    bursts[0].update();
    tick_bursts();
  }
  EXPECT_EQ(burst_timer[0], 0);
  bursts[0].emit_one();  // a leftover
  int leftovers = live(bursts[0]);
  spawn_burst(48, 0);
  EXPECT_EQ(live(bursts[0]), leftovers);
  bursts[0].update();
  EXPECT_EQ(live(bursts[0]), leftovers + 15);
  clear_bursts();
  EXPECT_EQ(live(bursts[0]), 0);
}

TEST_F(ParticleTest, DrawBurstsDrawsOnlyBusySlots) {
  gfx_test::open_display();
  std::string dir = gfx_test::media_dir();
  gfx_test::save_indexed_bmp(dir + "particle.bmp", 30, 5, {0x000000, 0xffffff},
                             [](int x, int y) { return x % 5 == 0 && y == 0 ? 0 : 1; });
  img_particle.load(dir.c_str(), "particle.bmp", 1, 0);
  img_particle.frame_w = img_particle.frame_h = 5;
  board_x0 = 100;
  board_y0 = 100;
  gfx_test::fill_screen(0);
  spawn_burst(0, 0);
  draw_bursts();
  EXPECT_EQ(bursts[0].age, 1);
  EXPECT_EQ(bursts[1].age, 0);  // free slots are not updated
  EXPECT_GT(harness::distinct_colors(), 1);
  // Faint grey dots inside the cell and its surroundings, nothing elsewhere.
  int lit = 0;
  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 320; x++) {
      Uint32 c = harness::pixel_rgb(x, y);
      if (c == 0) continue;
      lit++;
      EXPECT_TRUE(x >= 99 && x < 130 && y >= 99 && y < 130) << x << "," << y;
      EXPECT_LT(c & 0xff, 0x90u);  // at most about half opaque
    }
  EXPECT_GT(lit, 0);
  clear_bursts();
  gfx_test::fill_screen(0);
  draw_bursts();
  EXPECT_EQ(harness::distinct_colors(), 1);
}

TEST_F(ParticleTest, DirectBlendLooksLikeTheLibrarysAlphaBlit) {
  gfx_test::open_display();
  std::string dir = gfx_test::media_dir();
  // 3 x 2 frames of 5 x 5 pixels, every third pixel transparent (the
  // top-left one names the key), the rest in many colours; the second sheet
  // has the same size and other colours.
  for (int sheet = 0; sheet < 2; sheet++) {
    std::vector<Uint32> palette = {0x000000};
    for (Uint32 i = 1; i < 40; i++)
      palette.push_back((i * 0x3b5f27u + sheet * 0x70a0f0u) & 0xffffff);
    gfx_test::save_indexed_bmp(
        dir + "sheet" + std::to_string(sheet) + ".bmp", 15, 10, palette,
        [](int x, int y) { return (x + y) % 3 == 0 ? 0 : 1 + (x * 7 + y * 3) % 39; });
  }
  struct dot {
    float x, y;
    int alpha;  // particle units, drawn as alpha / 4
    int frame;
  };
  // The strongest to the faintest opacity (31 / 4 = 7 changes nothing), an
  // overlap, a missing frame, then dots across the screen's edges and the
  // smaller clip rectangle's edges.
  const dot dots[] = {
      {40, 40, 499, 0},    {60, 40, 300, 1},     {80, 40, 128, 2},   {100, 40, 32, 3},
      {120, 40, 31, 4},    {140, 40, 0, 5},      {42, 42, 250, 4},  // overlapping the first
      {160, 40, 250, 6},                                            // no such frame
      {-2.5f, 50, 400, 0}, {317.2f, 60, 400, 1}, {100, -3, 400, 2},  {120, 237.9f, 400, 3},
      {-2, -2, 400, 5},    {318, 238, 400, 4},   {-10, 100, 400, 0}, {400, 10, 400, 1},
      {28, 60, 400, 0},    {127.5f, 70, 400, 1}, {50, 43, 400, 2},   {60, 192, 400, 3},
  };
  // Whether the picture has a colour key: without one the plain way draws.
  const struct {
    const char* name;
    int colorkey;
  } loads[] = {{"sheet0.bmp", 1}, {"sheet1.bmp", 1}, {"sheet0.bmp", 0}};
  // Clipped at the screen's edges, then at a smaller clip rectangle, which
  // also shows any pixel drawn past an edge.
  const SDL_Rect clips[] = {{0, 0, 320, 240}, {30, 45, 100, 150}};
  sprite img;
  std::vector<Uint16> background;
  for (int i = 0; i < 320 * 240; i++) background.push_back((Uint16)(i * 40503u >> 7));
  for (const SDL_Rect& clip : clips) {
    for (const auto& l : loads) {
      SCOPED_TRACE(std::string(l.name) + " colour key " + std::to_string(l.colorkey) + " clip at " +
                   std::to_string(clip.x));
      SDL_Rect c = clip;
      SDL_SetClipRect(screen, &c);
      ASSERT_EQ(img.load(dir.c_str(), l.name, (unsigned char)l.colorkey, 0), 0);
      img.frame_w = img.frame_h = 5;
      emitter e;
      for (const dot& d : dots)
        e.particles = new particle{10, d.x, d.y, 0, 0, 0, d.alpha, 0, (float)d.frame, e.particles};
      set_screen_pixels(background);
      e.draw(img);
      std::vector<Uint16> drawn = screen_pixels();
      set_screen_pixels(background);
      for (particle* p = e.particles; p; p = p->next) {
        img.x = p->x;
        img.y = p->y;
        img.set_alpha(p->alpha / 4);
        img.draw_frame((int)p->frame);
      }
      std::vector<Uint16> plain = screen_pixels();
      EXPECT_NE(plain, background);
      // The direct blend uses 5-bit alpha, the library's colour-keyed blit
      // 8-bit alpha: at most one step of a 5-bit channel apart. Under
      // sdl12-compat the blit is SDL2's, which widens each channel to 8 bits
      // and rounds its own way: two steps.
      EXPECT_LE(largest_difference(drawn, plain), is_sdl12_compat(*SDL_Linked_Version()) ? 4 : 2);
      EXPECT_EQ(img.blend_frame(0, 100), l.colorkey == 1);

      set_video_ready(0);
      set_screen_pixels(background);
      e.draw(img);
      EXPECT_EQ(screen_pixels(), background);
      set_video_ready(1);
    }
  }
}

}  // namespace
