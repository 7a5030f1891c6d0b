// play.tll: the level's history written after every change, Continue
// resuming it at the same position with its undo, a game killed after a step
// going on from that step, and every kind of damaged history ignored with
// one line, the level starting from its beginning.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "harness/fixture_media.h"
#include "harness/fresh_state.h"
#include "harness/harness.h"
#include "harness/in_child.h"
#include "harness/play_game.h"
#include "harness/scene_steps.h"
#include "save/saved_play.h"

namespace {

// Level 3 of the fixture: five steps right walk from the start over four ones
// to the goal.
const char* const walk_row = "S1111G";
constexpr int walk_level = 3;

std::string start_rows() {
  // The board lines of play.tll for the walk level.
  std::string rows;
  const int codes[6] = {14, 1, 1, 1, 1, 15};
  for (int y = 0; y < 10; y++) {
    for (int x = 0; x < 10; x++) {
      if (x) rows += ' ';
      rows += std::to_string(y == 0 && x < 6 ? codes[x] : 0);
    }
    rows += '\n';
  }
  return rows;
}
std::string history_text(int level, const std::string& steps, int at) {
  return "level " + std::to_string(level) + "\nboard\n" + start_rows() + "steps " + steps +
         "\nat " + std::to_string(at) + "\n";
}

// The game folder: cont.tll holding 3, the walk on every level, and
// play.tll holding `history` unless it is empty.
void write_game(const std::string& history) {
  harness::menu_game g;
  g.options.fade_off = 1;
  g.cont = std::to_string(walk_level);
  harness::write_menu_game(g);
  const std::string walk = harness::level_bytes({walk_row});
  harness::write_levels("media", std::vector<std::string>(level_count, walk));
  if (!history.empty()) harness::write_file("media/play.tll", history);
}

// Start-up, Continue from the menu, and frames until the board is live.
bool continue_to_play() {
  harness::start_game();
  harness::run_frames(1);
  harness::tap_key(SDLK_DOWN);
  harness::tap_key(SDLK_RETURN);
  return harness::run_until([] { return harness::at(play_step::playing); }, 300) >= 0;
}

// Walks right until `steps` steps are in the history.
bool walk_to(int steps) {
  harness::push_key(SDLK_RIGHT, true);
  const bool got =
      harness::run_until([&] { return harness::play().history.steps() >= steps; }, 200) >= 0;
  harness::push_key(SDLK_RIGHT, false);
  harness::run_frames(1);
  return got;
}

// Walks right until the level is finished and the next one begins.
bool walk_to_the_end() {
  harness::push_key(SDLK_RIGHT, true);
  return harness::run_until([] { return harness::play().number == walk_level + 1; }, 300) >= 0;
}

// A new run of the game in the same folder: reset_game returns to the test
// program's own folder.
void restart_program() {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  harness::reset_game();
  ASSERT_EQ(chdir(here), 0);
}

// Lines of `said` about play.tll (the dummy display has its own to say).
int history_lines(const std::string& said) {
  int n = 0;
  for (std::size_t at = said.find("play.tll"); at != std::string::npos; at = said.find("play.tll", at + 1))
    n++;
  return n;
}

}  // namespace

TEST(SavedPlay, TextRoundTripsThroughTheRules) {
  write_game("");
  harness::start_game();
  play_history h;
  h.start({level_board(harness::game().levels, walk_level), {0, 0}});
  for (int i = 0; i < 3; i++) {
    play_state next = h.current();
    const step_result r = take_step(next.board, next.marker.x, next.marker.y, dir_right);
    next.marker = {r.x, r.y};
    h.push(next);
  }
  h.undo();  // two steps in force, the third kept for redo
  const board_t start = level_board(harness::game().levels, walk_level);
  auto round_trip = [&start](const play_history& h, const char* steps, int at) {
    const std::string text = saved_play_text(walk_level, h);
    EXPECT_EQ(text, history_text(walk_level, steps, at));
    saved_play saved;
    std::string why;
    ASSERT_TRUE(parse_saved_play(text, saved, why)) << why;
    play_history back;
    ASSERT_TRUE(rebuild_history(saved, start, back, why)) << why;
    EXPECT_EQ(back.position, h.position);
    ASSERT_EQ(back.states.size(), h.states.size());
    for (std::size_t i = 0; i < h.states.size(); i++) {
      EXPECT_EQ(back.states[i].board, h.states[i].board) << i;
      EXPECT_EQ(back.states[i].marker.x, h.states[i].marker.x) << i;
    }
  };
  round_trip(h, "RRR", 2);
  // A restart that undo can take back, then a step from the start again.
  h.push(h.states[0]);
  play_state next = h.current();
  const step_result r = take_step(next.board, next.marker.x, next.marker.y, dir_right);
  next.marker = {r.x, r.y};
  h.push(next);
  round_trip(h, "RRSR", 4);
}

// Every change in play is written at once; Continue opens the level where it
// was left, and undo still reaches the start.
TEST(SavedPlay, ContinueResumesTheWrittenPositionWithItsUndo) {
  write_game("");
  ASSERT_TRUE(continue_to_play());
  EXPECT_EQ(harness::read_file("media/play.tll"), history_text(walk_level, "-", 0));
  ASSERT_TRUE(walk_to(3));
  EXPECT_EQ(harness::read_file("media/play.tll"), history_text(walk_level, "RRR", 3));
  harness::tap_key(SDLK_u);
  EXPECT_EQ(harness::read_file("media/play.tll"), history_text(walk_level, "RRR", 2));

  restart_program();
  harness::stderr_capture cap;
  ASSERT_TRUE(continue_to_play());
  EXPECT_EQ(history_lines(cap.text()), 0) << cap.text();
  EXPECT_EQ(harness::play().number, walk_level);
  EXPECT_EQ(harness::play().history.steps(), 2);
  EXPECT_EQ(harness::play().marker().x, 2);
  for (int i = 0; i < 2; i++) harness::tap_key(SDLK_u);
  EXPECT_EQ(harness::play().history.steps(), 0);
  EXPECT_EQ(harness::play().marker().x, 0);
}

// Restart, New game and finishing the level end the history: the next
// Continue starts from the beginning.
TEST(SavedPlay, RestartAndFinishingEndTheHistory) {
  write_game(history_text(walk_level, "RR", 2));
  ASSERT_TRUE(continue_to_play());
  ASSERT_EQ(harness::play().history.steps(), 2);
  harness::tap_key(SDLK_r);
  harness::tap_key(SDLK_RETURN);  // YES is lit when the question opens
  ASSERT_GE(harness::run_until([] { return harness::at(play_step::playing); }, 300), 0);
  // The restart is kept as a change undo can take back, so a game killed
  // now goes on from the level's start with the steps before it undoable.
  EXPECT_EQ(harness::play().history.steps(), 3);
  EXPECT_EQ(harness::read_file("media/play.tll"), history_text(walk_level, "RRS", 3));

  ASSERT_TRUE(walk_to_the_end());
  // The next level's own start, or the finished one's: nothing to resume.
  saved_play saved;
  std::string why;
  ASSERT_TRUE(parse_saved_play(harness::read_file("media/play.tll"), saved, why)) << why;
  EXPECT_EQ(saved.steps, "");
}

// A real game process killed at once after its second step: the next start's
// Continue goes on from there, and the rest of the walk finishes the level.
TEST(SavedPlay, AGameKilledAfterAStepGoesOnFromThatStep) {
  write_game("");
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  EXPECT_EQ(harness::in_child([] {
              if (!continue_to_play()) return 2;
              harness::push_key(SDLK_RIGHT, true);
              if (harness::run_until([] { return harness::play().history.steps() == 2; }, 200) < 0)
                return 3;
              kill(getpid(), SIGKILL);
              return 4;
            }),
            128 + SIGKILL);
  EXPECT_EQ(harness::in_child([] {
              if (!continue_to_play()) return 2;
              if (harness::play().history.steps() != 2) return 3;
              return walk_to_the_end() ? 0 : 4;
            }),
            0);
  EXPECT_EQ(harness::read_file("media/cont.tll"), std::to_string(walk_level + 1));
}

// Each kind of damaged, foreign or outdated history: one line naming the
// file, the level from its start, cont.tll and opt.tll as they were.
TEST(SavedPlay, ADamagedHistoryIsIgnoredWithOneLine) {
  std::string other_board = history_text(walk_level, "R", 1);
  other_board.replace(other_board.find("14 1 1"), 6, "14 2 1");
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no words", "hello"},
      {"an empty file", " "},
      {"a level not reached", history_text(9, "R", 1)},
      {"a level beyond the last", history_text(81, "R", 1)},
      {"a board unlike the level file's", other_board},
      {"a step the rules refuse", history_text(walk_level, "RL", 2)},
      {"a step off the board", history_text(walk_level, "U", 1)},
      {"a letter that is no step", history_text(walk_level, "RX", 2)},
      {"a position past the steps", history_text(walk_level, "RR", 3)},
      {"a negative position", history_text(walk_level, "RR", -1)},
      {"the board cut short", "level 3\nboard\n14 1 1\n"},
      {"a cell code above the last", history_text(walk_level, "R", 1).replace(14, 2, "99")},
      {"words after the position", history_text(walk_level, "R", 1) + "more\n"},
      {"a file too large", history_text(walk_level, "R", 1) + std::string(70000, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::reset_game();
    write_game(c.text);
    const std::string cont = harness::read_file("media/cont.tll");
    const std::string opt = harness::read_file("media/opt.tll");
    harness::stderr_capture cap;
    ASSERT_TRUE(continue_to_play());
    const std::string said = cap.text();
    EXPECT_EQ(history_lines(said), 1) << said;
    EXPECT_NE(said.find("media/play.tll: "), std::string::npos) << said;
    EXPECT_EQ(harness::play().number, walk_level);
    EXPECT_EQ(harness::play().history.steps(), 0);
    EXPECT_EQ(harness::play().history.states.size(), 1u);
    EXPECT_EQ(harness::read_file("media/cont.tll"), cont);
    EXPECT_EQ(harness::read_file("media/opt.tll"), opt);
  }
}
