// The whole game end to end, headless: bots that play the shipped desktop
// media through the real event path, one key event per frame, as a player's
// keyboard would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "harness/fresh_state.h"
#include "harness/harness.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "harness/scene_steps.h"
#include "puzzle/hint.h"
#include "puzzle/solver.h"
#include "solver/levelset.h"

namespace {

// Frames until `done` holds, at most `limit`; true when it held.
bool run_until(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit && running; i++) {
    if (done()) return true;
    harness::run_frames(1);
  }
  return done();
}

bool ready_to_step() { return harness::at(play_step::playing) && harness::play().step.dir == 0; }

SDLKey key_of(char step) {
  static const std::map<char, SDLKey> keys = {
      {'R', SDLK_RIGHT}, {'L', SDLK_LEFT}, {'D', SDLK_DOWN}, {'U', SDLK_UP}};
  return keys.at(step);
}

std::vector<level_record> level_set() {
  std::vector<level_record> set;
  std::string error;
  EXPECT_TRUE(read_level_set(level_set_path(), &set, &error)) << error;
  EXPECT_EQ(set.size(), 80u);
  return set;
}

// Stderr without the start-up note the dummy display always causes.
std::string unexpected_messages(std::string said) {
  const std::string note = "forced 16 bpp mode\n";
  for (size_t p; (p = said.find(note)) != std::string::npos;) said.erase(p, note.size());
  return said;
}

// Starts the game on a fresh copy of the desktop media and waits for the live menu.
bool start_at_menu(bool fresh_dir = true) {
  if (fresh_dir) harness::make_game_dir(harness::dist_media("desktop"));
  harness::start_game();
  return run_until([] { return harness::at(title_step::menu); }, 200);
}

// From a level's opening to play: a key cuts the wait on the level number.
bool through_opening() {
  if (!run_until([] { return harness::at(play_step::intro_wait); }, 100)) return false;
  harness::tap_key(SDLK_SPACE);
  return run_until(ready_to_step, 200);
}

// Plays steps; false when the game was not ready for one of them.
bool play(const std::string& steps) {
  for (char c : steps) {
    if (!run_until(ready_to_step, 100)) return false;
    harness::tap_key(key_of(c));
  }
  return true;
}

// The shortest sequence of allowed steps from the level's start that leaves
// the marker stuck short of the goal.
std::string dead_end(const level_record& rec) {
  struct node {
    board_t b;
    int x, y;
    std::string path;
  };
  node first{rec.board(), 0, 0, ""};
  find_start(first.b, &first.x, &first.y);
  std::deque<node> open{first};
  while (!open.empty()) {
    node n = open.front();
    open.pop_front();
    for (int dir = dir_right; dir <= dir_up; dir++) {
      if (!move_allowed(n.b, n.x, n.y, dir)) continue;
      node m = n;
      apply_step(m.b, &m.x, &m.y, dir);
      m.path += dir_letter(dir);
      if (level_complete(m.b)) continue;
      if (stuck_at(m.b, m.x, m.y)) return m.path;
      open.push_back(m);
    }
  }
  return "";
}

// Taps `key` `times` times, each once the marker stands.
bool tap_when_ready(SDLKey key, int times) {
  for (int i = 0; i < times; i++) {
    if (!run_until(ready_to_step, 100)) return false;
    harness::tap_key(key);
  }
  return true;
}

// From the position the game leaves the player in, finishes level 1 by the
// solver's steps through the keys: true when the level is completed.
bool finish_level_one() {
  if (!run_until(ready_to_step, 200)) return false;
  const level_in_play& p = harness::play();
  const solve_result r = solve_from(p.board(), p.marker().x, p.marker().y);
  if (r.status != solve_found || !play(r.solution)) return false;
  return run_until([] { return harness::play().number == 2 && harness::at(play_step::intro_in); }, 40);
}

// New game from the menu: level 1, ready for its first step.
bool into_level_one() {
  if (!start_at_menu()) return false;
  harness::tap_key(SDLK_RETURN);
  return through_opening();
}

}  // namespace

TEST(Playthrough, AllEightyLevelsByTheirStoredSolutions) {
  std::vector<level_record> set = level_set();
  ASSERT_EQ(set.size(), 80u);
  harness::make_game_dir(harness::dist_media("desktop"));
  harness::stderr_capture cap;
  ASSERT_TRUE(start_at_menu(false));
  harness::tap_key(SDLK_RETURN);  // "New game"
  for (const level_record& rec : set) {
    ASSERT_EQ(harness::play().number, rec.number);
    ASSERT_TRUE(through_opening()) << "level " << rec.number;
    ASSERT_TRUE(play(rec.solution)) << "level " << rec.number;
    if (rec.number < 80) {
      ASSERT_TRUE(run_until([] { return harness::at(play_step::intro_in); }, 20))
          << "level " << rec.number << " was not completed by its solution";
      EXPECT_EQ(harness::read_file("media/cont.tll"), std::to_string(rec.number + 1));
    }
  }
  ASSERT_TRUE(run_until([] { return current_scene == scene_id::game_end; }, 20));
  EXPECT_EQ(harness::read_file("media/cont.tll"), "80");
  ASSERT_TRUE(run_until([] { return harness::at(title_step::menu); }, 600)) << "the menu did not come back";
  EXPECT_EQ(harness::play().number, 80);
  EXPECT_EQ(unexpected_messages(cap.text()), "");
}

TEST(Playthrough, ADeadEndShowsTheLostPictureThenTheSameLevelAgain) {
  std::vector<level_record> set = level_set();
  ASSERT_FALSE(set.empty());
  std::string trap = dead_end(set[0]);
  ASSERT_FALSE(trap.empty()) << "level 1 has no dead end to walk into";
  ASSERT_TRUE(start_at_menu());
  harness::tap_key(SDLK_RETURN);
  ASSERT_TRUE(through_opening());
  ASSERT_TRUE(play(trap));
  ASSERT_TRUE(run_until([] { return harness::at(scene_id::lost, 0, page_step::shown); }, 40));
  harness::tap_key(SDLK_SPACE);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(harness::play().number, 1);
  EXPECT_EQ(harness::play().history.steps(), 0);
  ASSERT_TRUE(through_opening());
  EXPECT_TRUE(harness::play().board() == set[0].board());
  EXPECT_FALSE(harness::file_exists("media/cont.tll"));
}

TEST(Playthrough, SaveAndQuitMidLevelThenContinueAfterARestartGoesOnFromThere) {
  std::vector<level_record> set = level_set();
  ASSERT_GE(set.size(), 2u);
  std::string dir = harness::make_game_dir(harness::dist_media("desktop"));
  // The first run of the program: complete level 1, make a step in level 2,
  // then Save & Quit (Q, then YES) back to the menu.
  pid_t child = fork();
  if (child == 0) {
    int fault = 0;
    if (!start_at_menu(false)) fault = 10;
    harness::tap_key(SDLK_RETURN);
    if (!fault && !(through_opening() && play(set[0].solution))) fault = 11;
    if (!fault && !through_opening()) fault = 12;
    if (!fault && harness::play().number != 2) fault = 13;
    if (!fault && !play(set[1].solution.substr(0, 1))) fault = 14;
    if (!fault && !run_until(ready_to_step, 20)) fault = 15;
    harness::tap_key(SDLK_q);
    if (!fault && harness::game().play_at != play_step::ask_quit) fault = 16;
    harness::tap_key(SDLK_RETURN);
    if (!fault && !run_until([] { return harness::at(title_step::menu); }, 200)) fault = 17;
    if (!fault && !harness::file_exists("media/opt.tll")) fault = 18;
    _exit(fault);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "first run failed at check " << WEXITSTATUS(status);
  EXPECT_EQ(harness::read_file("media/cont.tll"), "2");
  // The second run: "Continue" opens level 2 after its first step, and the
  // rest of the solution finishes it.
  ASSERT_TRUE(start_at_menu(false));
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(harness::play().number, 2);
  ASSERT_TRUE(through_opening());
  EXPECT_EQ(harness::play().history.steps(), 1);
  EXPECT_TRUE(harness::play().history.states[0].board == set[1].board());
  ASSERT_TRUE(play(set[1].solution.substr(1)));
  EXPECT_TRUE(run_until([] { return harness::play().number == 3; }, 40));
}

TEST(Playthrough, RedoStepsForwardAlongTheUndoneStatesUntilANewStep) {
  std::vector<level_record> set = level_set();
  const std::string& solution = set[0].solution;
  ASSERT_GE(solution.size(), 4u);
  ASSERT_TRUE(into_level_one());
  ASSERT_TRUE(play(solution.substr(0, 3)));
  ASSERT_TRUE(tap_when_ready(SDLK_u, 3));
  ASSERT_TRUE(tap_when_ready(SDLK_y, 2));
  ASSERT_TRUE(run_until(ready_to_step, 20));
  EXPECT_EQ(harness::play().history.steps(), 2);
  // A new step drops the state ahead: Y then does nothing.
  ASSERT_TRUE(play(solution.substr(2, 1)));
  ASSERT_TRUE(tap_when_ready(SDLK_y, 1));
  ASSERT_TRUE(run_until(ready_to_step, 20));
  EXPECT_EQ(harness::play().history.steps(), 3);
  EXPECT_FALSE(harness::play().history.can_redo());
  ASSERT_TRUE(play(solution.substr(3)));
  EXPECT_TRUE(run_until([] { return harness::play().number == 2 && harness::at(play_step::intro_in); }, 40));
}

TEST(Playthrough, UndoAfterARestartBringsBackThePositionBeforeIt) {
  std::vector<level_record> set = level_set();
  const std::string& solution = set[0].solution;
  const size_t half = solution.size() / 2;
  ASSERT_TRUE(into_level_one());
  ASSERT_TRUE(play(solution.substr(0, half)));
  ASSERT_TRUE(run_until(ready_to_step, 20));
  const play_state before = harness::play().history.current();
  harness::tap_key(SDLK_r);
  ASSERT_EQ(harness::game().play_at, play_step::ask_restart);
  harness::tap_key(SDLK_RETURN);  // YES
  ASSERT_TRUE(through_opening()) << "the level did not start again";
  EXPECT_TRUE(harness::play().board() == set[0].board());
  ASSERT_TRUE(tap_when_ready(SDLK_u, 1));
  ASSERT_TRUE(run_until(ready_to_step, 20));
  EXPECT_TRUE(harness::play().board() == before.board);
  EXPECT_EQ(harness::play().marker().x, before.marker.x);
  EXPECT_EQ(harness::play().marker().y, before.marker.y);
  ASSERT_TRUE(play(solution.substr(half)));
  EXPECT_TRUE(run_until([] { return harness::play().number == 2 && harness::at(play_step::intro_in); }, 40));
}

TEST(Playthrough, UndoOnTheLostPictureGoesBackBeforeTheLosingStep) {
  std::vector<level_record> set = level_set();
  const std::string trap = dead_end(set[0]);
  ASSERT_FALSE(trap.empty());
  ASSERT_TRUE(into_level_one());
  ASSERT_TRUE(play(trap.substr(0, trap.size() - 1)));
  ASSERT_TRUE(run_until(ready_to_step, 20));
  const play_state before = harness::play().history.current();
  ASSERT_TRUE(play(trap.substr(trap.size() - 1)));
  ASSERT_TRUE(run_until([] { return harness::at(scene_id::lost, 0, page_step::shown); }, 40));
  harness::tap_key(SDLK_u);
  EXPECT_EQ(current_scene, scene_id::play);
  ASSERT_TRUE(run_until(ready_to_step, 60)) << "play did not go on";
  EXPECT_TRUE(harness::play().board() == before.board);
  EXPECT_EQ(harness::play().marker().x, before.marker.x);
  EXPECT_EQ(harness::play().history.steps(), static_cast<int>(trap.size()) - 1)
      << "the history was not kept";
  // Back far enough that the level can be won, then won from there.
  while (solve_from(harness::play().board(), harness::play().marker().x,
                    harness::play().marker().y)
             .status != solve_found)
    ASSERT_TRUE(tap_when_ready(SDLK_u, 1));
  EXPECT_TRUE(finish_level_one());
}

// The touch screen's lost picture shows "Undo" where play has it; a tap on
// it goes back before the losing step, a tap elsewhere starts the level again.
TEST(Playthrough, OnTheTouchScreenTheLostPictureTakesAnUndoTap) {
  std::vector<level_record> set = level_set();
  const std::string trap = dead_end(set[0]);
  for (bool on_undo : {true, false}) {
    SCOPED_TRACE(on_undo ? "on Undo" : "elsewhere");
    harness::reset_game();  // the game of the row before
    harness::make_game_dir(harness::dist_media("touch"));
    ASSERT_TRUE(start_at_menu(false));
    harness::tap_key(SDLK_RETURN);
    ASSERT_TRUE(through_opening());
    ASSERT_TRUE(play(trap));
    ASSERT_TRUE(run_until([] { return harness::at(scene_id::lost, 0, page_step::shown); }, 40));
    const layout::point at = screen_layout().undo;
    const int scale = screen_scale();
    if (on_undo)
      harness::click(at.x * scale + 4, at.y * scale + 4);
    else
      harness::click(120 * scale, 100 * scale);
    ASSERT_TRUE(run_until([] { return current_scene == scene_id::play; }, 5));
    ASSERT_TRUE(on_undo ? run_until(ready_to_step, 100) : through_opening());
    EXPECT_EQ(harness::play().history.steps(), on_undo ? static_cast<int>(trap.size()) - 1 : 0);
  }
}

// H shows the next step; following the hints by the keys finishes the level,
// and each hint is gone once the step it showed begins.
TEST(Playthrough, FollowingTheHintsFinishesTheLevel) {
  ASSERT_TRUE(into_level_one());
  const std::map<int, SDLKey> keys = {
      {dir_right, SDLK_RIGHT}, {dir_left, SDLK_LEFT}, {dir_down, SDLK_DOWN}, {dir_up, SDLK_UP}};
  for (int n = 0; n < 100 && harness::play().number == 1; n++) {
    ASSERT_TRUE(run_until(ready_to_step, 100));
    harness::tap_key(SDLK_h);
    ASSERT_TRUE(run_until([] { return harness::play().hint.answer().kind != hint_kind::thinking; }, 100));
    const hint_answer a = harness::play().hint.answer();
    ASSERT_EQ(a.kind, hint_kind::step) << "after " << n << " steps";
    harness::tap_key(keys.at(a.dir));
    EXPECT_EQ(harness::play().hint.answer().kind, hint_kind::none) << "the hint outlived its step";
    run_until([] { return harness::play().number != 1 || ready_to_step(); }, 40);
  }
  EXPECT_EQ(harness::play().number, 2);
}

// In a lost position that is not yet stuck, H says so and how many undos
// bring back a position that can be won; undoing that many, the level is won.
TEST(Playthrough, TheHintInALostPositionCountsTheUndos) {
  std::vector<level_record> set = level_set();
  const std::string trap = dead_end(set[0]);
  ASSERT_GE(trap.size(), 2u);
  ASSERT_TRUE(into_level_one());
  ASSERT_TRUE(play(trap.substr(0, trap.size() - 1)));
  ASSERT_TRUE(run_until(ready_to_step, 20));
  const level_in_play& p = harness::play();
  if (solve_from(p.board(), p.marker().x, p.marker().y).status == solve_found)
    GTEST_SKIP() << "level 1's shortest dead end is lost only at its last step";
  harness::tap_key(SDLK_h);
  ASSERT_TRUE(run_until([] { return harness::play().hint.answer().kind != hint_kind::thinking; }, 100));
  const hint_answer a = p.hint.answer();
  ASSERT_EQ(a.kind, hint_kind::no_way);
  ASSERT_GT(a.undos, 0);
  ASSERT_TRUE(tap_when_ready(SDLK_u, a.undos));
  EXPECT_TRUE(finish_level_one());
}

// On the handheld a hint that needs more than a frame's share of the search
// is spread over frames: play goes on frame after frame, each frame searches
// a share (one slice more at most), and the answer comes within the budget.
TEST(Playthrough, AHandheldHintIsSpreadOverFrames) {
  std::vector<level_record> set = level_set();
  harness::make_game_dir(harness::dist_media("handheld"));
  harness::write_file("media/cont.tll", "64");  // its start needs thousands of positions
  ASSERT_TRUE(start_at_menu(false));
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);  // "Continue"
  ASSERT_TRUE(through_opening());
  ASSERT_EQ(harness::play().number, 64);
  const level_in_play& p = harness::play();
  harness::tap_key(SDLK_h);
  const long share = screen_layout().hint_frame_positions + stepwise_solver::slice_nodes;
  int frames = 0;
  long before = p.hint.nodes();
  EXPECT_LE(before, 2 * share) << "two frames have run since the press";
  while (p.hint.answer().kind == hint_kind::thinking && frames < 1000) {
    harness::run_frames(1);
    frames++;
    ASSERT_EQ(harness::game().play_at, play_step::playing);
    EXPECT_LE(p.hint.nodes() - before, share) << "frame " << frames;
    before = p.hint.nodes();
  }
  EXPECT_GT(frames, 5) << "the search was not spread";
  EXPECT_LE(p.hint.nodes(), screen_layout().hint_positions + stepwise_solver::slice_nodes);
  const hint_answer a = p.hint.answer();
  ASSERT_NE(a.kind, hint_kind::no_way) << "the level's start can be won";
  if (a.kind == hint_kind::step) EXPECT_EQ(dir_letter(a.dir), set[63].solution[0]);
}
