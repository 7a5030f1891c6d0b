// Particle bursts: the order of random draws, emission by age, fading and
// removal, and the pool of five slots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/particles.h"
#include "gfx_fixtures.h"

namespace {

int live(const emitter& e) {
  int n = 0;
  for (particle* p = e.particles; p; p = p->next) n++;
  return n;
}

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fps = 20;
    scale = 1;
    board_x0 = board_y0 = 0;
    clear_bursts();
  }
  void TearDown() override { clear_bursts(); }
};

TEST_F(ParticleTest, BurstSettingsFollowTheFrameRateAndScale) {
  scale = 2;
  board_x0 = 10;
  board_y0 = 20;
  spawn_burst(48, 24);
  const emitter& e = bursts[0];
  EXPECT_EQ(e.area_x, 58);
  EXPECT_EQ(e.area_y, 44);
  EXPECT_EQ(e.area_w, 48);
  EXPECT_EQ(e.area_h, 48);
  EXPECT_EQ(e.duration, 20);
  EXPECT_EQ(e.life, 20);
  EXPECT_EQ(e.life_spread, 10);
  EXPECT_EQ(e.batch, 15);
  EXPECT_FLOAT_EQ(e.rate, 0.75f);
  EXPECT_EQ(e.alpha, 250);
  EXPECT_EQ(e.alpha_spread, 500);
  EXPECT_FLOAT_EQ(e.speed, 0.5f);
  EXPECT_EQ(e.angle_range, 360);
  EXPECT_EQ(e.fade_frames, 6);
  EXPECT_EQ(e.frames, 6);
  EXPECT_EQ(burst_timer[0], 40);
}

TEST_F(ParticleTest, EmitOneDrawsRandomNumbersInOrder) {
  spawn_burst(24, 48);
  srand(1234);
  int r[7];
  for (int& v : r) v = rand();
  srand(1234);
  bursts[0].emit_one();
  const particle& p = *bursts[0].particles;
  EXPECT_EQ(p.x, (float)(24 + r[0] % 24));
  EXPECT_EQ(p.y, (float)(48 + r[1] % 24));
  EXPECT_EQ(p.alpha, 250 + r[2] % 500 - 250);
  float radians = (float)(r[3] % 360 - 180) * 0.017453292f;
  EXPECT_FLOAT_EQ(p.vx, std::sin(radians));
  EXPECT_FLOAT_EQ(p.vy, std::cos(radians));
  EXPECT_EQ(p.life, 20 + r[4] % 10 - 5);
  EXPECT_EQ(p.fade_step, (float)(p.alpha / 6));
  EXPECT_EQ(p.frame, (float)(r[5] % 6));
  EXPECT_EQ(p.speed, 0.5f);
  EXPECT_EQ(rand(), r[6]);  // exactly six numbers drawn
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
  img_particle.Load(dir.c_str(), "particle.bmp", 1, 0);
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

}  // namespace
