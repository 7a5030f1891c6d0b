// The help pages, the options screen, the credits, the lost-level picture and
// the end sequence, driven headless on the fixture media.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "core/state.h"
#include "game/play_scene.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "harness/display_refusals.h"
#include "platform/video.h"
#include "harness/scene_steps.h"
#include "program/scenes.h"
#include "screens/screens.h"
#include "test_menu_helpers.h"

using namespace menu_test;

namespace {

// Leftmost and rightmost text pixel on row y, or {-1, -1} for none.
struct extent {
  int first, last;
};
extent text_row(int y) {
  extent e = {-1, -1};
  for (int x = 0; x < screen_width(); x++) {
    Uint32 c = harness::pixel_rgb(x, y);
    if (harness::same_color(c, harness::play_text_rgb) ||
        harness::same_color(c, harness::play_text_hi_rgb)) {
      if (e.first < 0) e.first = x;
      e.last = x;
    }
  }
  return e;
}

// Extent of a text drawn left-aligned at pen x in a fixture font at scale 1;
// trailing spaces draw nothing.
extent expected_extent(int x, std::string text, int space) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty()) return {-1, -1};
  size_t lead = text.find_first_not_of(' ');
  int first = x + static_cast<int>(lead) * space;
  return {first, x + text_width(text, space) - 2};
}

void expect_lines(int x, int y0, int step, int space, const std::vector<std::string>& lines,
                  const std::string& what) {
  for (size_t k = 0; k <= lines.size(); k++) {
    const int y = y0 + static_cast<int>(k) * step + 4;
    extent got = text_row(y);
    extent want = k < lines.size() ? expected_extent(x, lines[k], space) : extent{-1, -1};
    EXPECT_EQ(got.first, want.first) << what << ", line " << k;
    EXPECT_EQ(got.last, want.last) << what << ", line " << k;
  }
}

// "w320h240s1": a parameter's layout as a test name.
std::string layout_name(const harness::play_device& d) {
  return "w" + std::to_string(d.width) + "h" + std::to_string(d.height) + "s" +
         std::to_string(d.scale);
}

void hold_key_for(SDLKey key, int frames) {
  harness::push_key(key, true);
  harness::run_frames(frames);
  harness::push_key(key, false);
  harness::run_frames(1);
}


}  // namespace

// ---- How to play ----

TEST(HowToPlay, PagesTurnByKeyButtonAndPointer) {
  start({.fade_off = 0});
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::howtoplay);
  ASSERT_TRUE(reach_help_page(0));
  EXPECT_TRUE(normal_text(30, 4));
  quiet_click_channel();
  harness::tap_key(SDLK_a);
  EXPECT_TRUE(click_heard());
  ASSERT_TRUE(reach_help_page(1));
  // Joystick button 1 has no action code and still turns the page.
  harness::push_joy_button(1, true);
  harness::run_frames(1);
  harness::push_joy_button(1, false);
  ASSERT_TRUE(reach_help_page(2));
  harness::click(200, 200);
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_EQ(harness::game().title.step, title_step::white_out);
}

TEST(HowToPlay, HoldingAKeyOrThePointerTurnsOnePageOnly) {
  start();
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::howtoplay);
  ASSERT_TRUE(reach_help_page(0));
  hold_key_for(SDLK_a, 40);
  EXPECT_TRUE(harness::at(scene_id::howtoplay, 1, page_step::shown));
  harness::push_mouse(100, 100, true);
  harness::run_frames(40);
  EXPECT_TRUE(harness::at(scene_id::howtoplay, 2, page_step::shown));
  harness::push_mouse(100, 100, false);
  harness::run_frames(2);
  EXPECT_EQ(current_scene, scene_id::howtoplay);
}

TEST(HowToPlay, KeyHelpOfEveryControlType) {
  const struct {
    int controls;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {"Keys:", "----------------", " ", "Hard1 - restart", "Hard2 - minimize game",
           "Hard3 - save&quit", "Hard4 - sound off", "Tap the marker - hint"}},
      {2, {"Keys:", "----------------", " ", "1 - restart", "3 - save&quit", "7 - minimize game",
           "9 - sound off", "0 - undo move"}},
      {3, {"Keys:", "----------------", " ", "A - restart", "START - save&quit", "B - sound off",
           "X - undo move", "L - redo", "R - hint"}},
      {4, {"Keys:", "----------------", " ", "` - minimize game", "R - restart level",
           "Q - save&quit", "U - undo move", "Y - redo", "H - hint"}},
      {5, {"Keys:", "----------------", " ", "Triangle - restart", "Circle - save&quit",
           "Square - sound off", "L3 - redo", "R3 - hint"}},
      {0, {}},
      {9, {}},
  };
  start();
  ASSERT_TRUE(menu_live());
  const int space = 3;  // verdana7 at scale 1
  for (const auto& c : cases) {
    harness::game().device.controls = c.controls;
    img_title.draw();
    page3(harness::game().device);
    expect_lines(30, 4, 12, space, c.lines, "controls " + std::to_string(c.controls));
    // The two bottom lines, centred, on every page.
    const std::string bottom[] = {"Click on the screen or press any", "button key to continue"};
    for (int i = 0; i < 2; i++) {
      extent got = text_row((i ? 192 : 180) + 4);
      EXPECT_EQ(got.first, (320 - text_width(bottom[i], space)) / 2) << c.controls;
    }
  }
}

struct page_layout {
  harness::play_device device;
  int left, right, top;            // rules pages, pixels
  int keys_x, keys_y;              // key help page, pixels
};

void PrintTo(const page_layout& p, std::ostream* os) { *os << layout_name(p.device); }

class HelpLayout : public ::testing::TestWithParam<page_layout> {};

TEST_P(HelpLayout, PagesStandWhereTheLayoutPutsThem) {
  const page_layout& p = GetParam();
  const int s = p.device.scale;
  start({.device = p.device});
  ASSERT_TRUE(menu_live());
  img_title.draw();
  page1(harness::game().device);
  // The first line starts at the left edge and is stretched to the right one.
  extent first = text_row(p.top + 4 * s);
  EXPECT_EQ(first.first, p.left);
  EXPECT_NEAR(first.last, p.right - s - 1, 1);
  img_title.draw();
  page3(harness::game().device);
  EXPECT_EQ(text_row(p.keys_y + 4 * s).first, p.keys_x);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, HelpLayout,
    ::testing::Values(page_layout{{3, 1, 320, 240}, 30, 180, 4, 30, 4},
                      page_layout{{5, 1, 480, 272}, 80, 400, 4, 80, 40},
                      page_layout{{4, 2, 800, 600}, 160, 620, 80, 160, 80}),
    [](const auto& info) { return layout_name(info.param.device); });

// ---- Options ----

namespace {
// Positions on the 320 x 240 layout, pixels.
constexpr int label_x = 36, less_x = 108, more_x = 148, row_y[] = {0, 30, 50, 70};
constexpr int fade_value_x = 130, exit_y = 170;

void open_options(const setup& s = setup()) {
  start(s);
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::options);
  ASSERT_TRUE(reach(options_step::shown));
  harness::run_frames(1);
}

// "YES" is three glyphs wide, "NO" two.
bool shows_yes(int x, int y, int s = 1) {
  return normal_text(x + 2 * (harness::play_glyph_w + 1) * s, y);
}
}  // namespace

TEST(Options, RowsStopAtBothEndsSilently) {
  open_options();
  EXPECT_EQ(harness::game().options.row, 1);
  EXPECT_TRUE(lit_text(label_x, row_y[1]));
  quiet_click_channel();
  harness::tap_key(SDLK_UP);
  EXPECT_EQ(harness::game().options.row, 1);
  EXPECT_FALSE(click_heard());
  for (int row = 2; row <= 4; row++) harness::tap_key(SDLK_DOWN);
  EXPECT_EQ(harness::game().options.row, 4);
  EXPECT_TRUE(lit_text(label_x, exit_y));
  quiet_click_channel();
  harness::tap_key(SDLK_DOWN);
  EXPECT_EQ(harness::game().options.row, 4);
  EXPECT_FALSE(click_heard());
}

TEST(Options, LevelsStayWithinZeroToEight) {
  open_options();
  for (int i = 0; i < 3; i++) harness::tap_key(SDLK_RIGHT);
  EXPECT_EQ(harness::game().settings.music_level, 8);
  quiet_click_channel();
  harness::tap_key(SDLK_RIGHT);
  EXPECT_EQ(harness::game().settings.music_level, 8);
  EXPECT_FALSE(click_heard());
  harness::click(more_x + 2, row_y[1] + 5);
  EXPECT_EQ(harness::game().settings.music_level, 8);
  for (int i = 0; i < 12; i++) harness::tap_key(SDLK_LEFT);
  EXPECT_EQ(harness::game().settings.music_level, 0);
  harness::click(less_x + 2, row_y[1] + 5);
  EXPECT_EQ(harness::game().settings.music_level, 0);
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_LEFT);
  EXPECT_EQ(harness::game().settings.sfx_level, 7);
  // Rows 3 and 4 take no left or right.
  for (int row = 3; row <= 4; row++) {
    harness::tap_key(SDLK_DOWN);
    harness::tap_key(SDLK_LEFT);
    harness::tap_key(SDLK_RIGHT);
  }
  EXPECT_EQ(harness::game().settings.music_level, 0);
  EXPECT_EQ(harness::game().settings.sfx_level, 7);
  EXPECT_EQ(harness::game().settings.fade_off, 1);
  EXPECT_EQ(current_scene, scene_id::options);
}

TEST(Options, ArrowsWorkByPointerOnAnyRowAndOncePerClick) {
  open_options();
  ASSERT_EQ(harness::game().options.row, 1);
  harness::click(less_x + 2, row_y[2] + 5);
  EXPECT_EQ(harness::game().settings.sfx_level, 7);
  EXPECT_EQ(harness::game().settings.music_level, 5);
  EXPECT_EQ(harness::game().options.row, 1);
  harness::push_mouse(more_x + 2, row_y[1] + 5, true);
  harness::run_frames(40);
  harness::push_mouse(more_x + 2, row_y[1] + 5, false);
  harness::run_frames(1);
  EXPECT_EQ(harness::game().settings.music_level, 6);
}

TEST(Options, FadeEffectsToggleBySelectAndByItsValue) {
  open_options({.fade_off = 0});
  EXPECT_TRUE(shows_yes(fade_value_x, row_y[3]));
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(harness::game().settings.fade_off, 1);
  EXPECT_FALSE(shows_yes(fade_value_x, row_y[3]));
  EXPECT_TRUE(normal_text(fade_value_x, row_y[3]));
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(harness::game().settings.fade_off, 0);
  harness::click(fade_value_x + 3, row_y[3] + 5);
  EXPECT_EQ(harness::game().settings.fade_off, 1);
  harness::click(label_x + 3, row_y[3] + 5);  // the label is no button here
  EXPECT_EQ(harness::game().settings.fade_off, 1);
  EXPECT_EQ(harness::game().display_change_pending, 0);
  EXPECT_EQ(current_scene, scene_id::options);
}

TEST(Options, ExitWritesTheSettingsAndSwitchesTheSoundOn) {
  open_options({.sound_on = 0});
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  harness::tap_key(SDLK_LEFT);
  harness::click(label_x + 3, exit_y + 5);
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_EQ(harness::read_file("media/opt.tll"), "4 8 0 1 0");
  EXPECT_EQ(harness::game().settings.sound_on, 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  EXPECT_EQ(Mix_Volume(1, -1), 128);
}

TEST(Options, EffectsAtZeroSilenceTheNextClicks) {
  open_options();
  harness::tap_key(SDLK_DOWN);
  for (int i = 0; i < 8; i++) harness::tap_key(SDLK_LEFT);
  EXPECT_EQ(harness::game().settings.sfx_level, 0);
  harness::tap_key(SDLK_UP);
  EXPECT_EQ(Mix_Volume(1, -1), 0);
}

TEST(Options, FullScreenOnTheTallLayoutTwiceStillResetsTheMode) {
  const int s = 2;
  open_options({.device = {4, s, 800, 600}});
  // "FullScreen:" and its value on row 3.
  EXPECT_TRUE(normal_text(80 * s, 70 * s));
  EXPECT_TRUE(normal_text(168 * s, 70 * s));
  EXPECT_FALSE(shows_yes(168 * s, 70 * s, s));
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(harness::game().settings.fullscreen, 1);
  EXPECT_EQ(harness::game().display_change_pending, 1);
  harness::click(80 * s + 3, 70 * s + 5);  // the label is a button here
  EXPECT_EQ(harness::game().settings.fullscreen, 0);
  EXPECT_EQ(harness::game().display_change_pending, 1);
  EXPECT_EQ(harness::game().settings.fade_off, 1);
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_EQ(harness::game().display_change_pending, 0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 800);
  EXPECT_EQ(harness::read_file("media/opt.tll"), "5 8 0 1 1");
  ASSERT_TRUE(menu_live());
  harness::run_frames(1);
  EXPECT_TRUE(lit_text(80 * s, 20 * s));
}

// A display that refuses full screen: choosing it gives a window of the same
// size, the menu goes on, and opt.tll holds full screen off, so that the next
// start does not ask for it again.
TEST(Options, ARefusedFullScreenKeepsAWindowAndIsStoredOff) {
  const int s = 2;
  open_options({.device = {4, s, 800, 600}});
  harness::refuse_full_screen(true);
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  ASSERT_EQ(harness::game().settings.fullscreen, 1);
  harness::stderr_capture cap;
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(cap.text(), "Couldn't set 800x600 full screen: No full screen mode of that size; "
                        "using a window\n");
  EXPECT_EQ(current_scene, scene_id::title);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 800);
  EXPECT_EQ(screen->flags & SDL_FULLSCREEN, 0u);
  EXPECT_EQ(harness::game().settings.fullscreen, 0);
  EXPECT_EQ(harness::read_file("media/opt.tll"), "5 8 0 1 1");
  ASSERT_TRUE(menu_live());
  harness::run_frames(1);
  EXPECT_TRUE(lit_text(80 * s, 20 * s));
}

// ---- Credits ----

TEST(Credits, EightLinesAndAnyKeyReturns) {
  start();
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::credits);
  harness::run_frames(1);
  ASSERT_TRUE(harness::at(scene_id::credits, 0, page_step::shown));
  expect_lines(36, 20, 22, 5,
               {"CREDITS:", "programming, gfx,", "msx, sfx,", "level design", "BY",
                "the Tessarine team", " ", " "},
               "credits");
  harness::run_frames(30);
  EXPECT_EQ(current_scene, scene_id::credits);
  harness::click(10, 10);
  EXPECT_EQ(current_scene, scene_id::title);
}

TEST(Credits, AKeyPressedWhileFadingInCountsOnceShown) {
  start({.fade_off = 0});
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::credits);
  harness::tap_key(SDLK_a);
  auto runs = harness::step_runs(harness::game().credits.at, 100);
  EXPECT_EQ(current_scene, scene_id::title);
  ASSERT_FALSE(runs.empty());
  // Left in the first frame that acts on the shown credits.
  EXPECT_EQ(runs.back(), std::make_pair(page_at{0, page_step::shown}, 1));
}

// ---- Lost level ----

TEST(Bad, WaitsForItsTransitionThenAnyKeyRestartsTheLevel) {
  start({.fade_off = 1});
  ASSERT_TRUE(menu_live());
  harness::play().number = 5;
  enter_scene(harness::game(), scene_id::lost);
  harness::tap_key(SDLK_a);  // pressed while the picture fades in
  EXPECT_EQ(current_scene, scene_id::lost);
  EXPECT_TRUE(harness::at(scene_id::lost, 0, page_step::coming_in));  // the transition runs even with fades off
  ASSERT_GE(harness::run_until([] { return current_scene != scene_id::lost; }, 20), 0);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(harness::play().number, 5);
}

TEST(Bad, ShowsThePictureUntilThePlayerReacts) {
  start();
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::lost);
  harness::run_frames(60);
  EXPECT_EQ(current_scene, scene_id::lost);
  EXPECT_TRUE(harness::at(scene_id::lost, 0, page_step::shown));
  EXPECT_TRUE(harness::same_color(harness::pixel_rgb(160, 120), harness::play_lost_rgb));
  harness::click(100, 100);
  EXPECT_EQ(current_scene, scene_id::play);
}

// ---- End of the game ----

TEST(EndSequence, WithoutInputEachWaitEndsInItsNinetyFirstFrame) {
  start({.fade_off = 1});
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::game_end);
  auto runs = harness::step_runs(harness::game().game_end.at, 400);
  using step = page_step;
  // The end picture, the borders, "Well done!", "Thank you for playing".
  const std::vector<std::pair<page_at, int>> want = {
      {{0, step::coming_in}, 20}, {{1, step::build}, 1}, {{1, step::coming_in}, 11},
      {{2, step::build}, 1},      {{2, step::coming_in}, 11}, {{2, step::shown}, 91},
      {{3, step::build}, 1},      {{3, step::coming_in}, 11}, {{3, step::shown}, 91},
      {{3, step::closing}, 1}};
  EXPECT_EQ(runs, want);
  EXPECT_EQ(current_scene, scene_id::title);
}

TEST(EndSequence, APressDuringTheFirstTransitionsEndsOnlyTheFirstWait) {
  start();
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::game_end);
  harness::tap_key(SDLK_a);
  auto runs = harness::step_runs(harness::game().game_end.at, 400);
  ASSERT_EQ(runs.size(), 10u);
  EXPECT_EQ(runs[5], std::make_pair(page_at{2, page_step::shown}, 1));
  EXPECT_EQ(runs[8], std::make_pair(page_at{3, page_step::shown}, 91));
}

TEST(EndSequence, PicturesBuildUpOverTheFirst) {
  start();
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::game_end);
  const auto* end = harness::play_end_rgb;
  auto at = [](int x, int y, Uint32 rgb) { return harness::same_color(harness::pixel_rgb(x, y), rgb); };
  ASSERT_TRUE(reach(scene_id::game_end, 2, page_step::build));
  EXPECT_TRUE(at(160, 120, end[0]));
  EXPECT_TRUE(at(5, 120, end[1]));
  ASSERT_TRUE(reach(scene_id::game_end, 2, page_step::shown));
  EXPECT_TRUE(at(50, 25, end[2]));
  EXPECT_TRUE(at(160, 120, end[0]));
  harness::tap_key(SDLK_a);
  ASSERT_TRUE(reach(scene_id::game_end, 3, page_step::shown));
  EXPECT_TRUE(at(50, 25, end[3]));
  EXPECT_TRUE(at(315, 120, end[1]));
}

struct border_case {
  harness::play_device device;
  int right;  // x of the right border copy, pixels
};

void PrintTo(const border_case& c, std::ostream* os) { *os << layout_name(c.device); }

class EndBorders : public ::testing::TestWithParam<border_case> {};

TEST_P(EndBorders, TheRightCopyStandsWhereTheLayoutPutsIt) {
  const border_case& c = GetParam();
  start({.device = c.device});
  ASSERT_TRUE(menu_live());
  enter_scene(harness::game(), scene_id::game_end);
  ASSERT_TRUE(reach(scene_id::game_end, 2, page_step::build));
  const auto* end = harness::play_end_rgb;
  EXPECT_TRUE(harness::same_color(harness::pixel_rgb(c.right - 1, 10), end[0]));
  EXPECT_TRUE(harness::same_color(harness::pixel_rgb(c.right, 10), end[1]));
  EXPECT_TRUE(harness::same_color(harness::pixel_rgb(0, 10), end[1]));
}

INSTANTIATE_TEST_SUITE_P(Layouts, EndBorders,
                         ::testing::Values(border_case{{3, 1, 320, 240}, 307},
                                           border_case{{4, 2, 800, 600}, 768},
                                           border_case{{5, 1, 480, 272}, 224},
                                           border_case{{4, 2, 480, 480}, 448}),
                         [](const auto& info) { return layout_name(info.param.device); });

// ---- Positions on every layout ----

struct screen_layout {
  harness::play_device device;
  int menu_x, yes_x, credits_x, label_x, value_x;  // pixels
};

void PrintTo(const screen_layout& l, std::ostream* os) { *os << layout_name(l.device); }

class ScreenLayout : public ::testing::TestWithParam<screen_layout> {};

TEST_P(ScreenLayout, MenuQuestionCreditsAndOptionsStandWhereTheLayoutPutsThem) {
  const screen_layout& l = GetParam();
  const int s = l.device.scale;
  start({.cont = "2", .device = l.device});
  ASSERT_TRUE(menu_live());
  harness::run_frames(1);
  EXPECT_TRUE(lit_text(l.menu_x, 20 * s));
  EXPECT_TRUE(normal_text(l.menu_x, 50 * s));
  harness::tap_key(SDLK_RETURN);
  ASSERT_TRUE(reach(title_step::question, 2));
  harness::run_frames(1);
  EXPECT_TRUE(lit_text(l.yes_x, 96 * s));
  EXPECT_TRUE(normal_text(l.yes_x + 64 * s, 96 * s));
  enter_scene(harness::game(), scene_id::credits);
  harness::run_frames(1);
  EXPECT_TRUE(normal_text(l.credits_x, 20 * s));
  enter_scene(harness::game(), scene_id::options);
  harness::run_frames(2);
  EXPECT_TRUE(lit_text(l.label_x, 30 * s));
  EXPECT_TRUE(normal_text(l.label_x, 70 * s));
  EXPECT_TRUE(normal_text(l.value_x, 70 * s));
  EXPECT_TRUE(lit_text(l.label_x + 72 * s, 30 * s));   // "<"
  EXPECT_TRUE(normal_text(l.label_x + 94 * s, 50 * s));  // the effects level
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ScreenLayout,
    ::testing::Values(screen_layout{{3, 1, 320, 240}, 40, 114, 36, 36, 130},
                      screen_layout{{5, 1, 480, 272}, 80, 190, 80, 80, 180},
                      screen_layout{{4, 2, 800, 600}, 160, 310, 160, 160, 336},
                      screen_layout{{1, 1, 240, 320}, 40, 72, 36, 36, 130},
                      screen_layout{{4, 2, 480, 480}, 80, 144, 72, 72, 260}),
    [](const auto& info) { return layout_name(info.param.device); });
