// Undo: every undo gives back the board and the marker exactly as they were
// before the step, teleports included, for any number of steps; a new step
// after an undo replaces the states ahead.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "harness/harness.h"
#include "test_rules_boards.h"

namespace {

struct snapshot {
  std::string cells;
  int x, y;  // the marker's cell
};
snapshot snap() {
  const level_in_play& play = harness::play();
  return {text_of(play.board()), play.marker().x, play.marker().y};
}
void expect_same(const snapshot& a, const snapshot& b) {
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
}

// One step and its undo, for each kind of cell left or entered.
TEST(Undo, OneStepRoundTrips) {
  struct round_trip {
    const char* name;
    std::initializer_list<const char*> rows;
    int mx, my, dir;
  } cases[] = {
      {"three onto two", {"32"}, 0, 0, dir_right},
      {"the first step leaves the start", {"S1"}, 0, 0, dir_right},
      {"leaving an arrow", {">1"}, 0, 0, dir_right},
      {"entering an arrow", {"1>1"}, 0, 0, dir_right},
      {"a one breaks", {"12"}, 0, 0, dir_right},
      {"onto a teleport", {"1A", "..", "..a1"}, 0, 0, dir_right},
      {"onto the goal", {"1G"}, 0, 0, dir_right},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_game(board_of(c.rows), c.mx, c.my, 2, 60);
    snapshot before = snap();
    ASSERT_EQ(game_step(c.dir), 1);
    EXPECT_NE(snap().cells, before.cells);
    harness::play().history.undo();
    expect_same(snap(), before);
    EXPECT_EQ(harness::play().history.steps(), 0);
  }
}

TEST(Undo, TeleportIsGivenBackSoThePairWorksAgain) {
  set_game(board_of({"1A1", "...", "a1."}), 0, 0, 2, 60);
  snapshot before = snap();
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(harness::play().marker().x, 0);
  EXPECT_EQ(harness::play().marker().y, 2);
  harness::play().history.undo();
  expect_same(snap(), before);
  // Entering the pair again still jumps: the partner search cannot miss.
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(harness::play().marker().x, 0);
  EXPECT_EQ(harness::play().marker().y, 2);
}

TEST(Undo, EmptyStackDoesNothing) {
  set_game(board_of({"S1G"}), 0, 0, 2, 60);
  snapshot before = snap();
  harness::play().history.undo();
  expect_same(snap(), before);
  EXPECT_EQ(harness::play().history.steps(), 0);
}

// Undo moves the position back over the states kept; a step from there drops
// the states that lay ahead, and a level start keeps only its first state.
TEST(Undo, AStepAfterUndoDropsTheStatesAhead) {
  level_in_play& play = harness::play();
  set_game(board_of({"S22G"}), 0, 0, 2, 60);
  ASSERT_EQ(game_step(dir_right), 1);
  ASSERT_EQ(game_step(dir_right), 1);
  ASSERT_EQ(play.history.states.size(), 3u);
  play.history.undo();
  EXPECT_EQ(play.history.position, 1);
  EXPECT_EQ(play.history.states.size(), 3u) << "undo keeps the state it left";
  const snapshot after_one = snap();
  ASSERT_EQ(game_step(dir_left), 0) << "the start is gone";
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(play.history.states.size(), 3u) << "the undone state was dropped for the new one";
  EXPECT_EQ(play.history.position, 2);
  play.history.undo();
  expect_same(snap(), after_one);

  harness::play().number = 1;
  setup_board(play, harness::game().levels);  // what the level start does
  EXPECT_EQ(play.history.states.size(), 1u);
  EXPECT_FALSE(play.history.can_undo());
}

// Random walks of up to `steps` steps, undone one at a time: after each undo
// the board and marker equal the snapshot taken before that step.
void walk_and_undo(const board_t& start, int sx, int sy, int steps, unsigned seed) {
  set_game(start, sx, sy, 2, 60);
  const level_in_play& play = harness::play();
  std::mt19937 rng(seed);
  std::vector<snapshot> history;
  for (int i = 0; i < steps; i++) {
    int dirs[4], n = 0;
    for (int d = dir_right; d <= dir_up; d++)
      if (can_move(play, play.marker().x + dir_dx(d), play.marker().y + dir_dy(d), d))
        dirs[n++] = d;
    if (n == 0) break;
    history.push_back(snap());
    ASSERT_EQ(game_step(dirs[rng() % n]), 1);
  }
  ASSERT_EQ(harness::play().history.steps(), static_cast<int>(history.size()));
  while (!history.empty()) {
    harness::play().history.undo();
    expect_same(snap(), history.back());
    history.pop_back();
  }
  EXPECT_EQ(harness::play().history.steps(), 0);
  EXPECT_EQ(text_of(harness::play().board()), text_of(start));
}

TEST(Undo, TenStepsAndTenUndosRestoreTheLevel) {
  walk_and_undo(board_of({"S2>3", "2A.v", "3a12", "G22."}), 0, 0, 10, 3);
}

TEST(Undo, AThousandStepsUndoToTheStart) {
  // A full board of nines holds 900 steps; the rest come from undoing and
  // walking on until 1000 steps in all have been made.
  board_t nines;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) nines.cells[x][y] = 9;
  nines.cells[0][0] = cell_start;
  nines.cells[9][9] = cell_goal;
  set_game(nines, 0, 0, 2, 60);
  level_in_play& play = harness::play();
  std::mt19937 rng(11);
  int made = 0;
  while (made < 1000) {
    int dirs[4], n = 0;
    for (int d = dir_right; d <= dir_up; d++)
      if (can_move(play, play.marker().x + dir_dx(d), play.marker().y + dir_dy(d), d))
        dirs[n++] = d;
    if (n == 0) {
      for (int i = 0; i < 5 && play.history.can_undo(); i++) play.history.undo();
      continue;
    }
    ASSERT_EQ(game_step(dirs[rng() % n]), 1);
    made++;
  }
  EXPECT_GT(play.history.steps(), 501) << "more steps than the old fixed stack held";
  while (play.history.can_undo()) play.history.undo();
  EXPECT_EQ(text_of(play.board()), text_of(nines));
  EXPECT_EQ(play.marker().x, 0);
  EXPECT_EQ(play.marker().y, 0);
}

// A full history forgets its oldest state to take a new one: undo then stops
// at the oldest kept, and redo goes forward to the newest again.
TEST(Undo, AFullHistoryForgetsItsOldestState) {
  play_history h;
  auto state_of = [](int n) {
    play_state s;
    s.marker = {n % board_size, n / board_size % board_size};
    s.board.cells[0][0] = n % 7;
    s.board.cells[1][0] = n / 7 % 7;
    s.board.cells[2][0] = n / 49 % 7;
    s.board.cells[3][0] = n / 343 % 7;
    s.board.cells[4][0] = n / 2401;
    return s;
  };
  h.start(state_of(0));
  const int extra = 10;
  for (int n = 1; n < play_history::max_states + extra; n++) {
    const unsigned before = h.revision;
    h.push(state_of(n));
    // Whoever keeps a copy sees the change, though size and position stay.
    ASSERT_NE(h.revision, before) << n;
  }
  ASSERT_EQ(h.states.size(), static_cast<size_t>(play_history::max_states));
  EXPECT_TRUE(h.current().board == state_of(play_history::max_states + extra - 1).board);
  int undone = 0;
  for (; h.can_undo(); undone++) h.undo();
  EXPECT_EQ(undone, play_history::max_states - 1);
  EXPECT_TRUE(h.current().board == state_of(extra).board);
  while (h.can_redo()) h.redo();
  EXPECT_TRUE(h.current().board == state_of(play_history::max_states + extra - 1).board);
}

}  // namespace
