// Any level reached: the highest level reached kept in reached.tll (never
// lower, whichever game saves last; an older save counting up to cont.tll),
// and Left and Right on Continue choosing the level it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/state.h"
#include "harness/fixture_media.h"
#include "harness/harness.h"
#include "harness/play_game.h"
#include "harness/scene_steps.h"
#include "save/progress.h"

namespace {

level_progress progress_of(int reached, const std::string& solved_levels) {
  level_progress p;
  p.reached = reached;
  for (std::size_t i = 0; i < solved_levels.size() && i < p.solved.size(); i++)
    p.solved[i] = solved_levels[i];
  return p;
}

level_progress stored() {
  level_progress p;
  std::string why;
  EXPECT_TRUE(parse_progress(harness::read_file("media/reached.tll"), p, why)) << why;
  return p;
}

// The menu with cont.tll holding `cont`, then Continue highlighted.
void menu_on_continue(const std::string& cont) {
  harness::menu_game g;
  g.options.fade_off = 1;
  g.cont = cont;
  harness::start_menu_game(g);
  harness::run_frames(1);
  harness::tap_key(SDLK_DOWN);
}

}  // namespace

// An older save holds only cont.tll: every level up to it counts as reached.
TEST(LevelChoice, LeftThreeTimesFromAnOlderSaveStartsLevelNineAndKeepsTwelve) {
  menu_on_continue("12");
  for (int i = 0; i < 3; i++) harness::tap_key(SDLK_LEFT);
  harness::tap_key(SDLK_RETURN);
  ASSERT_TRUE(harness::at(scene_id::play));
  EXPECT_EQ(harness::play().number, 9);
  ASSERT_GE(harness::run_until([] { return harness::at(play_step::playing); }, 300), 0);
  harness::push_key(SDLK_RIGHT, true);  // the fixture's levels end after one step
  ASSERT_GE(harness::run_until([] { return harness::play().number == 10; }, 100), 0);
  EXPECT_EQ(harness::read_file("media/cont.tll"), "10");
  const level_progress p = stored();
  EXPECT_EQ(p.reached, 12);
  EXPECT_EQ(p.solved.substr(0, 12), "sssssssssss.");
  EXPECT_EQ(harness::game().progress.reached, 12);
}

// The choice stays within 1 and the highest level reached; Up and Down move
// as before and leave the level alone.
TEST(LevelChoice, LeftAndRightStayWithinTheLevelsReached) {
  menu_on_continue("3");
  const struct {
    SDLKey key;
    int level, menu_pos;
  } taps[] = {{SDLK_RIGHT, 3, 1}, {SDLK_LEFT, 2, 1}, {SDLK_LEFT, 1, 1}, {SDLK_LEFT, 1, 1},
              {SDLK_RIGHT, 2, 1}, {SDLK_DOWN, 2, 2}, {SDLK_LEFT, 2, 2}, {SDLK_UP, 2, 1}};
  for (const auto& t : taps) {
    harness::tap_key(t.key);
    EXPECT_EQ(harness::play().number, t.level) << SDL_GetKeyName(t.key);
    EXPECT_EQ(harness::game().title.menu_pos, t.menu_pos) << SDL_GetKeyName(t.key);
  }
}

// On the touch screen the arrows beside Continue choose: taps along its row
// from the right edge meet ">" (at the highest level reached, nothing to
// do), the number, then "<", before "Continue" itself.
TEST(LevelChoice, TappingTheArrowBesideContinueChoosesTheLevelBelow) {
  harness::menu_game g;
  g.device = {1, 1, 240, 320};
  g.options.fade_off = 1;
  g.cont = "5";
  harness::start_menu_game(g);
  harness::run_frames(2);
  const int row_y = 58;  // inside the second entry's line
  int x = 239;
  for (; x > 0 && harness::play().number == 5 && harness::at(scene_id::title); x -= 2)
    harness::click(x, row_y);
  EXPECT_TRUE(harness::at(scene_id::title)) << "a tap at x " << x << " chose an entry";
  EXPECT_EQ(harness::play().number, 4);
}

// A save merges with what the file holds: the higher level and every level
// solved in either, whichever of two games writes last.
TEST(LevelChoice, TheHighestLevelNeverGoesDownWhicheverGameSavesLast) {
  harness::make_game_dir();
  save_dir = "media/";
  const struct {
    const char* what;
    level_progress on_disk, in_game;
    int reached;
    const char* solved;
  } cases[] = {
      {"the other game is further", progress_of(20, "sssssssssssssssssss"),
       progress_of(12, "ssssssssssss"), 20, "sssssssssssssssssss."},
      {"this game is further", progress_of(5, "ssss.s"), progress_of(12, "sssssssssss"), 12,
       "sssssssssss."},
      {"a level solved out of order elsewhere", progress_of(12, "sssssssssss...s"),
       progress_of(12, "sssssssssss"), 12, "sssssssssss...s."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::write_file("media/reached.tll", progress_text(c.on_disk));
    level_progress p = c.in_game;
    save_progress(p);
    const level_progress back = stored();
    EXPECT_EQ(back.reached, c.reached);
    EXPECT_EQ(back.solved.substr(0, std::string(c.solved).size()), c.solved);
    EXPECT_EQ(p.reached, c.reached);  // the game takes the other's progress too
  }
}

TEST(LevelChoice, ADamagedFileCountsAsMissingWithOneLine) {
  harness::make_game_dir();
  save_dir = "media/";
  harness::write_file("media/cont.tll", "7");
  for (const char* text : {"", "0\n" "..", "81\n", "12\nsss\n", "12\n" "x", "12 garbage"}) {
    harness::write_file("media/reached.tll", text);
    harness::stderr_capture cap;
    const level_progress p = load_progress(7);
    const std::string said = cap.text();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << text << ": " << said;
    EXPECT_NE(said.find("media/reached.tll: "), std::string::npos) << said;
    EXPECT_EQ(p.reached, 7) << text;
    EXPECT_TRUE(p.is_solved(6));
    EXPECT_FALSE(p.is_solved(7));
    EXPECT_EQ(harness::read_file("media/reached.tll"), text);
  }
}
