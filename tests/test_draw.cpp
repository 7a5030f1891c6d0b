// Board drawing: the backdrop and panel of every layout, the cells, the
// marker, the bursts in their place in the frame, the group pictures and the
// level-intro picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "game/draw.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/play_scene.h"
#include "gfx/particles.h"
#include "gfx/assets.h"
#include "harness/harness.h"
#include "harness/play_game.h"
#include "harness/scene_steps.h"
#include "platform/video.h"
#include "program/scenes.h"

using namespace harness;

namespace {
// Start top left, goal bottom right, two 2s beside the start.
const std::string corners = harness::level_bytes(
    {"S22", "", "", "", "", "", "", "", "", ".........G"});

void to_play(int n = 1) {
  harness::play().number = n;
  enter_scene(harness::game(), scene_id::play);
  ASSERT_GE(run_until([] { return harness::game().play_at == play_step::playing; }, 400), 0);
  run_frames(1);
}

struct probe {
  int x, y;
  Uint32 rgb;
};

struct screen_case {
  const char* name;
  play_device device;
  std::vector<probe> probes;
};

void PrintTo(const screen_case& c, std::ostream* os) { *os << c.name; }

const Uint32 backdrop = play_backdrop_rgb(1);
const Uint32 goal = play_tile_rgb(1, cell_goal);

std::vector<screen_case> screens() {
  return {
      {"handheld_320x240", {3, 1, 320, 240},
       {{250, 5, play_panel_right_rgb}, {319, 120, play_panel_right_rgb}, {132, 132, backdrop},
        {217, 217, goal}, {215, 217, backdrop}}},
      {"touch_240x320", {1, 1, 240, 320},
       {{5, 250, play_panel_bottom_rgb}, {239, 319, play_panel_bottom_rgb},
        {132, 132, backdrop}, {217, 217, goal}}},
      {"desktop_800x600", {4, 2, 800, 600},
       {{59, 59, play_panel_rgb}, {700, 300, play_panel_right_rgb}, {61, 300, backdrop},
        {493, 493, goal}, {491, 493, backdrop}, {541, 541, play_panel_right_rgb}}},
      {"square_480x480", {4, 2, 480, 480},
       {{264, 264, backdrop}, {433, 433, goal}, {431, 433, backdrop}}},
      {"wide_480x272", {5, 1, 480, 272},
       {{300, 10, play_panel_right_rgb}, {5, 260, play_panel_bottom_rgb}, {132, 132, backdrop}}},
      // No layout: black around the board instead of the intro picture.
      {"unknown_640x480", {4, 2, 640, 480},
       {{600, 10, 0x000000}, {10, 470, 0x000000}, {264, 264, 0x000000}, {865 / 2, 433, goal}}},
  };
}

class Screen : public ::testing::TestWithParam<screen_case> {};

std::vector<Uint32> screen_pixels() {
  std::vector<Uint32> all;
  for (int y = 0; y < screen->h; y++)
    for (int x = 0; x < screen->w; x++) all.push_back(pixel_rgb(x, y));
  return all;
}

// The play frame's kept board against the plain full drawing, pixel for pixel.
void expect_kept_board_is_full_drawing() {
  draw_board(harness::play().board());
  const auto kept = screen_pixels();
  draw_backdrop();
  draw_tiles(harness::play().board());
  EXPECT_TRUE(kept == screen_pixels());
}
}  // namespace

TEST_P(Screen, ThePlayFrameDrawsItsLayout) {
  start_play_game(GetParam().device, {corners});
  to_play();
  for (const auto& p : GetParam().probes)
    EXPECT_TRUE(same_color(pixel_rgb(p.x, p.y), p.rgb))
        << "at " << p.x << "," << p.y << ": " << std::hex << pixel_rgb(p.x, p.y) << " not "
        << p.rgb;
}

TEST_P(Screen, TheKeptBoardFollowsStepsUndoAndNewLevels) {
  std::vector<std::string> levels(11, corners);
  start_play_game(GetParam().device, levels);
  to_play();
  push_key(SDLK_RIGHT, true);
  run_frames(16);
  push_key(SDLK_RIGHT, false);
  run_frames(3);
  ASSERT_EQ(harness::play().board()[0][0], 0);
  ASSERT_EQ(harness::play().board()[1][0], 1);
  {
    SCOPED_TRACE("after two steps");
    expect_kept_board_is_full_drawing();
  }
  tap_key(SDLK_u);
  ASSERT_EQ(harness::play().board()[1][0], 2);
  {
    SCOPED_TRACE("after an undo");
    expect_kept_board_is_full_drawing();
  }
  to_play(11);
  EXPECT_TRUE(same_color(pixel_rgb(board_x0 + 5 * 24 * scale + 4, board_y0 + 5 * 24 * scale + 4),
                         GetParam().device.width == 640 ? 0 : play_backdrop_rgb(2)))
      << "a new level shows its own group's pictures";
  SCOPED_TRACE("a new level");
  expect_kept_board_is_full_drawing();
}

INSTANTIATE_TEST_SUITE_P(Layouts, Screen, ::testing::ValuesIn(screens()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Groups, EachLevelDrawsItsGroupsBackdropAndTiles) {
  std::vector<std::string> levels(80, corners);
  start_play_game({3, 1, 320, 240}, levels);
  const struct {
    int level, group;
  } cases[] = {{10, 1}, {11, 2}, {80, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    harness::play().number = c.level;
    load_group_images(harness::play().number);
    setup_board(harness::play(), harness::game().levels);
    EXPECT_EQ(img_tiles.frame_w, 24.0f);
    EXPECT_EQ(img_tiles.frame_h, 24.0f);
    draw_backdrop();
    draw_tiles(harness::play().board());
    EXPECT_TRUE(same_color(pixel_rgb(132, 132), play_backdrop_rgb(c.group)));
    EXPECT_TRUE(same_color(pixel_rgb(12, 12), play_tile_rgb(c.group, cell_start)));
    EXPECT_TRUE(same_color(pixel_rgb(36, 12), play_tile_rgb(c.group, 2)));
  }
}

TEST(Board, BurstsLieOverTheLeftCellAndUnderTheMarker) {
  start_play_game({3, 1, 320, 240}, {corners});
  to_play();
  tap_key(SDLK_RIGHT);
  run_frames(7);
  ASSERT_EQ(harness::play().step.dir, 0);
  ASSERT_EQ(img_marker.x, 24.0f);
  int dots = 0, marker_ok = 0, marker_px = 0;
  const int b = play_marker_border;
  for (int y = 0; y < 24; y++) {
    for (int x = 0; x < 24; x++) {
      if (!same_color(pixel_rgb(x, y), backdrop)) dots++;
      if (x >= b && y >= b && x < 24 - b && y < 24 - b) {
        marker_px++;
        if (same_color(pixel_rgb(24 + x, y), play_marker_rgb(2))) marker_ok++;
      }
    }
  }
  EXPECT_GT(dots, 0) << "no particles over the left cell";
  EXPECT_EQ(marker_ok, marker_px) << "the marker is drawn over the particles, at rest on "
                                     "the arrival frame";
  // Two seconds on the bursts are gone and the destroyed cell shows the backdrop.
  run_frames(45);
  EXPECT_TRUE(same_color(pixel_rgb(1, 1), backdrop));
  EXPECT_TRUE(same_color(pixel_rgb(23, 23), backdrop));
}

TEST(Board, ATeleportStepsBurstLiesOverTheCellLeft) {
  start_play_game({3, 1, 320, 240}, {harness::level_bytes({"SA", "", ".a1G"})});
  to_play();
  tap_key(SDLK_RIGHT);
  run_frames(7);
  ASSERT_EQ(harness::play().step.dir, 0);
  ASSERT_EQ(harness::play().marker().x, 1);
  ASSERT_EQ(harness::play().marker().y, 2);
  ASSERT_GT(burst_timer[0], 0);
  EXPECT_EQ(bursts[0].area_x, 0) << "not over the teleport entered";
  EXPECT_EQ(bursts[0].area_y, 0) << "not over the partner reached";
}

TEST(Board, TheMarkerFrameIsTruncated) {
  start_play_game({3, 1, 320, 240}, {corners});
  to_play();
  harness::play().marker_frame = 7.9f;
  harness::play().history.start({harness::play().board(), {2, 1}});
  draw_marker(harness::play());
  EXPECT_TRUE(same_color(pixel_rgb(48 + 12, 24 + 12), play_marker_rgb(7)));
}

TEST(Intro, TheLevelNumberIsCentredInTheLargeFont) {
  start_play_game({4, 2, 800, 600}, {corners});
  harness::play().number = 12;
  draw_level_intro(harness::play().number);
  // "12": two glyphs of 40 pixels plus one each, centred on 800, from y 240.
  const int x0 = (800 - 2 * (play_number_glyph_w * 2 + 1)) / 2;
  EXPECT_TRUE(same_color(pixel_rgb(x0 + 1, 245), play_text_rgb));
  EXPECT_TRUE(same_color(pixel_rgb(x0 - 1, 245), play_level_rgb));
  EXPECT_TRUE(same_color(pixel_rgb(x0 + 1, 238), play_level_rgb));
  EXPECT_TRUE(same_color(pixel_rgb(5, 5), play_level_rgb));
}
