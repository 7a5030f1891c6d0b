// The intro scene: the opening sequence, the main menu by key and pointer, the
// new-game question, and a walk through every menu entry and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/audio.h"
#include "core/state.h"
#include "gfx/fade.h"
#include "program/scenes.h"
#include "screens/screens.h"
#include "test_menu_helpers.h"

using namespace menu_test;

namespace {
// Pen of main-menu entry i on the 320 x 240 layout, pixels.
int entry_x() { return 40; }
int entry_y(int i) { return 20 + 30 * i; }
// A point inside the text of entry i (every entry is wider than 12 pixels).
void click_entry(int i) { harness::click(entry_x() + 6, entry_y(i) + 5); }
// Moves down from "New game" to entry i of the live menu and selects it.
void choose(int entry) {
  ASSERT_TRUE(menu_live());
  for (int i = 0; i < entry; i++) harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
}
}  // namespace

TEST(OpeningSequence, WhiteOutTitleThenMenuStepByStep) {
  start({.fade_off = 0});
  EXPECT_EQ(transition.type, 4);
  EXPECT_EQ(transition.duration, 10);
  // Each transition of 10 frames paints 11 steps; the sub-phase that waits
  // for it moves on in the frame of the last step.
  const struct {
    int frames;  // since start-up
    title_step step;
  } steps[] = {{10, title_step::white_out}, {11, title_step::title_in},
               {21, title_step::title_in},  {22, title_step::menu_build},
               {23, title_step::menu_in},   {29, title_step::menu_in},
               {30, title_step::menu}};
  int run = 0;
  for (const auto& s : steps) {
    harness::run_frames(s.frames - run);
    run = s.frames;
    EXPECT_EQ(harness::game().title.step, s.step) << "after " << s.frames << " frames";
    if (s.frames == 11) {
      EXPECT_TRUE(harness::same_color(harness::pixel_rgb(160, 120), 0xffffff));
      EXPECT_EQ(transition.type, 2);
    }
    if (s.frames == 22) {
      EXPECT_TRUE(harness::same_color(harness::pixel_rgb(160, 120), harness::play_title_rgb));
      EXPECT_FALSE(normal_text(entry_x(), entry_y(1)));
    }
    if (s.frames == 23) EXPECT_EQ(transition.type, 9);
  }
  harness::run_frames(1);
  EXPECT_TRUE(lit_text(entry_x(), entry_y(0)));
  for (int i = 1; i < 6; i++) EXPECT_TRUE(normal_text(entry_x(), entry_y(i))) << i;
  EXPECT_EQ(current_scene, scene_id::title);
}

TEST(OpeningSequence, FadeOffShowsTheMenuInTheFirstFrame) {
  start({.fade_off = 1});
  harness::run_frames(1);
  EXPECT_EQ(harness::game().title.step, title_step::menu);
  EXPECT_TRUE(lit_text(entry_x(), entry_y(0)));
  EXPECT_TRUE(normal_text(entry_x(), entry_y(5)));
}

TEST(MainMenu, SelectionStopsAtBothEndsSilently) {
  start();
  ASSERT_TRUE(menu_live());
  quiet_click_channel();
  harness::tap_key(SDLK_UP);
  EXPECT_EQ(harness::game().title.menu_pos, 0);
  EXPECT_FALSE(click_heard());
  for (int i = 1; i <= 5; i++) {
    quiet_click_channel();
    harness::tap_key(SDLK_DOWN);
    EXPECT_EQ(harness::game().title.menu_pos, i);
    EXPECT_TRUE(click_heard());
  }
  quiet_click_channel();
  harness::tap_key(SDLK_DOWN);
  EXPECT_EQ(harness::game().title.menu_pos, 5);
  EXPECT_FALSE(click_heard());
  EXPECT_TRUE(lit_text(entry_x(), entry_y(5)));
  EXPECT_TRUE(normal_text(entry_x(), entry_y(0)));
}

TEST(MainMenu, HeldDownMovesAtOnceThenEveryHalfSecond) {
  start();
  ASSERT_TRUE(menu_live());
  harness::push_key(SDLK_DOWN, true);
  harness::run_frames(1);
  EXPECT_EQ(harness::game().title.menu_pos, 1);
  harness::run_frames(9);
  EXPECT_EQ(harness::game().title.menu_pos, 1);
  harness::run_frames(1);
  EXPECT_EQ(harness::game().title.menu_pos, 2);
  harness::push_key(SDLK_DOWN, false);
  harness::run_frames(1);
  harness::push_key(SDLK_DOWN, true);
  harness::run_frames(1);
  EXPECT_EQ(harness::game().title.menu_pos, 3);
}

TEST(MainMenu, EntriesChosenByKeyButtonAndPointer) {
  const struct {
    int entry;
    scene_id scene;
  } entries[] = {{2, scene_id::howtoplay}, {3, scene_id::options}, {4, scene_id::credits}};
  start();
  for (const auto& e : entries) {
    // By key: move down, then select.
    enter_scene(harness::game(), scene_id::title);
    ASSERT_TRUE(menu_live());
    for (int i = 0; i < e.entry; i++) harness::tap_key(SDLK_DOWN);
    harness::tap_key(SDLK_RETURN);
    EXPECT_EQ(current_scene, e.scene);
    if (e.entry == 3) EXPECT_EQ(harness::game().options.row, 1);  // the options screen starts on its first row
    // By a joystick select button (14 is action 508).
    enter_scene(harness::game(), scene_id::title);
    ASSERT_TRUE(menu_live());
    for (int i = 0; i < e.entry; i++) harness::tap_key(SDLK_DOWN);
    harness::push_joy_button(14, true);
    harness::run_frames(1);
    harness::push_joy_button(14, false);
    EXPECT_EQ(current_scene, e.scene);
    // By pointer, while "New game" is highlighted.
    enter_scene(harness::game(), scene_id::title);
    ASSERT_TRUE(menu_live());
    click_entry(e.entry);
    EXPECT_EQ(current_scene, e.scene);
  }
}

TEST(MainMenu, AClickBesideEveryEntryDoesNothing) {
  start();
  ASSERT_TRUE(menu_live());
  // Above, on the top edge of, and between the entries; then beside one.
  for (int y : {5, 20, 45, 205}) harness::click(entry_x() + 6, y);
  harness::click(entry_x() - 2, entry_y(2) + 5);
  harness::click(300, entry_y(2) + 5);
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_EQ(harness::game().title.step, title_step::menu);
  EXPECT_EQ(harness::game().title.menu_pos, 0);
}

TEST(MainMenu, NewGameWithoutASaveStartsLevelOneAtOnce) {
  start();
  ASSERT_TRUE(menu_live());
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(harness::play().number, 1);
}

// One start of the game per test: the game is started once per process.
class ContinueFrom : public ::testing::TestWithParam<const char*> {};

TEST_P(ContinueFrom, ContinueStartsTheSavedLevel) {
  const char* cont = GetParam();
  start({.cont = cont});
  ASSERT_TRUE(menu_live());
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(current_scene, scene_id::play) << cont;
  EXPECT_EQ(harness::play().number, *cont ? 37 : 1) << cont;
}

INSTANTIATE_TEST_SUITE_P(MainMenu, ContinueFrom, ::testing::Values("37", ""));

TEST(MainMenu, NewGameOverASaveAsksFirst) {
  start({.cont = "37"});
  ASSERT_TRUE(menu_live());
  harness::tap_key(SDLK_RETURN);
  ASSERT_TRUE(reach(title_step::question, 2));
  EXPECT_EQ(harness::game().title.menu_pos, 0);
  harness::run_frames(1);
  // "YES" and "NO" on the answer row of the 320-wide layout.
  const int yes_x = 114, no_x = 114 + 64, answer_y = 96;
  EXPECT_TRUE(lit_text(yes_x, answer_y));
  EXPECT_TRUE(normal_text(no_x, answer_y));
  // The answers wrap both ways.
  harness::tap_key(SDLK_LEFT);
  EXPECT_EQ(harness::game().title.menu_pos, 1);
  EXPECT_TRUE(lit_text(no_x, answer_y));
  harness::tap_key(SDLK_RIGHT);
  EXPECT_EQ(harness::game().title.menu_pos, 0);
  harness::tap_key(SDLK_RIGHT);
  EXPECT_EQ(harness::game().title.menu_pos, 1);
  // NO: back to the menu, the save kept.
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(current_scene, scene_id::title);
  ASSERT_TRUE(menu_live());
  EXPECT_EQ(harness::play().number, 37);
  // New game again, YES by pointer: level 1, the file untouched.
  harness::tap_key(SDLK_RETURN);
  ASSERT_TRUE(reach(title_step::question, 2));
  harness::run_frames(1);
  harness::click(yes_x + 3, answer_y + 5);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(harness::play().number, 1);
  EXPECT_EQ(harness::read_file("media/cont.tll"), "37");
}

TEST(MainMenu, ExitEndsTheLoop) {
  start();
  ASSERT_TRUE(menu_live());
  for (int i = 0; i < 5; i++) harness::tap_key(SDLK_DOWN);
  harness::push_key(SDLK_RETURN, true);
  harness::run_frames(3);
  EXPECT_EQ(running, 0);
  EXPECT_EQ(current_scene, scene_id::title);
}

TEST(MainMenu, TheWheelOverExitChoosesNothing) {
  start();
  ASSERT_TRUE(menu_live());
  for (Uint8 wheel : {Uint8(SDL_BUTTON_WHEELUP), Uint8(SDL_BUTTON_WHEELDOWN)}) {
    harness::push_mouse(entry_x() + 6, entry_y(5) + 5, true, wheel);
    harness::run_frames(1);
    harness::push_mouse(entry_x() + 6, entry_y(5) + 5, false, wheel);
    harness::run_frames(3);
  }
  EXPECT_EQ(running, 1);
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_EQ(harness::game().title.step, title_step::menu);
  click_entry(5);  // a real click there still chooses Exit
  harness::run_frames(2);
  EXPECT_EQ(running, 0);
}

TEST(MainMenu, AChoiceWhileTheMenuIsBuiltStartsTheChosenScenesOwnTransition) {
  start({.fade_off = 0});
  // The pointer held on "How to play" through the opening sequence.
  harness::push_mouse(entry_x() + 6, entry_y(2) + 5, true);
  ASSERT_TRUE(reach(scene_id::howtoplay, 0, page_step::entry_transition, 40));
  EXPECT_EQ(transition.type, 1);
  EXPECT_EQ(transition.duration, 10);
}

// Drawing reads no input: with the pointer on an entry, the menu and the
// options screen drawn twice choose nothing; a frame takes the same click.
TEST(MenuDrawing, DrawingTheMenuOrTheOptionsTakesNoChoice) {
  start();
  ASSERT_TRUE(menu_live());
  game_state& g = harness::game();
  input.click_x = entry_x() + 6;  // on "Credits"
  input.click_y = entry_y(4) + 5;
  for (int i = 0; i < 2; i++) draw_main_menu(g.title);
  EXPECT_EQ(requested_scene(), scene_id::none);
  EXPECT_EQ(g.title.menu_pos, 0);
  harness::click(entry_x() + 6, entry_y(4) + 5);
  EXPECT_EQ(current_scene, scene_id::credits);

  enter_scene(g, scene_id::options);
  ASSERT_TRUE(reach(options_step::shown));
  const std::string settings = harness::read_file("media/opt.tll");
  input.click_x = 39;  // on "Exit"
  input.click_y = 175;
  for (int i = 0; i < 2; i++) draw_options(g.options);
  EXPECT_EQ(requested_scene(), scene_id::none);
  EXPECT_FALSE(g.options.exit_chosen);
  EXPECT_EQ(harness::read_file("media/opt.tll"), settings);
  harness::click(39, 175);
  EXPECT_EQ(current_scene, scene_id::title);
}

TEST(MainMenu, ASelectHeldIntoTheNextSceneChoosesNothingThere) {
  start();
  ASSERT_TRUE(menu_live());
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_DOWN);
  harness::push_key(SDLK_RETURN, true);
  harness::run_frames(60);
  EXPECT_EQ(current_scene, scene_id::howtoplay);
  EXPECT_TRUE(harness::at(scene_id::howtoplay, 0, page_step::shown));  // page 1 stays up while the key is held
}

// From start-up through every menu entry and back, with the full transitions.
TEST(MenuWalk, EveryEntryAndBack) {
  start({.fade_off = 0, .cont = "3"});
  ASSERT_TRUE(menu_live());
  // How to play: three pages, one tap each.
  choose(2);
  for (int page = 0; page < 3; page++) {
    ASSERT_TRUE(reach_help_page(page)) << page;
    harness::tap_key(SDLK_SPACE);
  }
  EXPECT_EQ(current_scene, scene_id::title);
  // Options: down to Exit and select.
  choose(3);
  ASSERT_TRUE(reach(options_step::shown));
  for (int i = 0; i < 3; i++) harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_EQ(harness::read_file("media/opt.tll"), "5 8 0 0 1");
  // Credits: any key.
  choose(4);
  ASSERT_TRUE(reach(scene_id::credits, 0, page_step::shown));
  harness::tap_key(SDLK_SPACE);
  EXPECT_EQ(current_scene, scene_id::title);
  // Continue: the saved level; Save & Quit brings the menu back.
  choose(1);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(harness::play().number, 3);
  ASSERT_TRUE(reach(play_step::playing));
  harness::tap_key(SDLK_RETURN);
  ASSERT_TRUE(reach(play_step::ask_quit, 30));
  harness::run_frames(1);
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_EQ(music.name, "intro.mod");
  // New game over the save: asked, YES.
  choose(0);
  ASSERT_TRUE(reach(title_step::question, 2));
  harness::run_frames(1);
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(harness::play().number, 1);
  // Finishing level 1 saves level 2.
  ASSERT_TRUE(reach(play_step::playing));
  harness::push_key(SDLK_RIGHT, true);
  ASSERT_GE(harness::run_until([] { return harness::play().number == 2; }, 100), 0);
  harness::push_key(SDLK_RIGHT, false);
  EXPECT_EQ(harness::read_file("media/cont.tll"), "2");
  // Back to the menu and Exit.
  enter_scene(harness::game(), scene_id::title);
  choose(5);
  EXPECT_EQ(running, 0);
}

// The same walk on each shipped media folder, as the player's device has it.
class ShippedMenuWalk : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedMenuWalk, EveryMenuSceneAndBack) {
  const std::string media = harness::dist_media(GetParam());
  if (!harness::file_exists(media + "/gfx.pak")) GTEST_SKIP() << "no shipped pictures in " << media;
  harness::make_game_dir(media);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  harness::start_game();
  choose(2);
  for (int page = 0; page < 3; page++) {
    ASSERT_TRUE(reach_help_page(page)) << page;
    harness::tap_key(SDLK_SPACE);
  }
  choose(3);
  ASSERT_TRUE(reach(options_step::shown));
  for (int i = 0; i < 3; i++) harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  choose(4);
  ASSERT_TRUE(reach(scene_id::credits, 0, page_step::shown));
  harness::tap_key(SDLK_SPACE);
  choose(1);
  EXPECT_EQ(current_scene, scene_id::play);
  enter_scene(harness::game(), scene_id::title);
  choose(5);
  EXPECT_EQ(running, 0);
  EXPECT_GT(harness::distinct_colors(), 2);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShippedMenuWalk,
                         ::testing::ValuesIn(harness::profile_names()),
                         [](const auto& info) { return std::string(info.param); });
