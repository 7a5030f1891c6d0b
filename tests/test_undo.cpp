// Undo: every undo gives back the board and the marker exactly as they were
// before the step, teleports included, for any number of steps.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/undo.h"
#include "test_rules_boards.h"

namespace {

struct snapshot {
  std::string cells;
  int x, y;  // the marker's cell
};
snapshot snap() { return {text_of(board), marker_cell.x, marker_cell.y}; }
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
    undo();
    expect_same(snap(), before);
    EXPECT_EQ(undo_top, 0);
  }
}

TEST(Undo, TeleportIsGivenBackSoThePairWorksAgain) {
  set_game(board_of({"1A1", "...", "a1."}), 0, 0, 2, 60);
  snapshot before = snap();
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(marker_cell.x, 0);
  EXPECT_EQ(marker_cell.y, 2);
  undo();
  expect_same(snap(), before);
  // Entering the pair again still jumps: the partner search cannot miss.
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(marker_cell.x, 0);
  EXPECT_EQ(marker_cell.y, 2);
}

TEST(Undo, EmptyStackDoesNothing) {
  set_game(board_of({"S1G"}), 0, 0, 2, 60);
  snapshot before = snap();
  undo();
  expect_same(snap(), before);
  EXPECT_EQ(undo_top, 0);
}

TEST(Undo, ClearingEmptiesTheStack) {
  set_game(board_of({"S22G"}), 0, 0, 2, 60);
  ASSERT_EQ(game_step(dir_right), 1);
  ASSERT_EQ(game_step(dir_right), 1);
  undo_clear();  // what the level start does
  snapshot now = snap();
  undo();
  expect_same(snap(), now);
  ASSERT_EQ(game_step(dir_left), 1);
  EXPECT_EQ(undo_top, 1);
  undo();
  expect_same(snap(), now);
}

// Random walks of up to `steps` steps, undone one at a time: after each undo
// the board and marker equal the snapshot taken before that step.
void walk_and_undo(const board_t& start, int sx, int sy, int steps, unsigned seed) {
  set_game(start, sx, sy, 2, 60);
  std::mt19937 rng(seed);
  std::vector<snapshot> history;
  for (int i = 0; i < steps; i++) {
    int dirs[4], n = 0;
    for (int d = dir_right; d <= dir_up; d++)
      if (can_move(marker_cell.x + dir_dx(d), marker_cell.y + dir_dy(d), d)) dirs[n++] = d;
    if (n == 0) break;
    history.push_back(snap());
    ASSERT_EQ(game_step(dirs[rng() % n]), 1);
  }
  ASSERT_EQ(undo_top, static_cast<int>(history.size()));
  while (!history.empty()) {
    undo();
    expect_same(snap(), history.back());
    history.pop_back();
  }
  EXPECT_EQ(undo_top, 0);
  EXPECT_EQ(text_of(board), text_of(start));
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
  std::mt19937 rng(11);
  int made = 0;
  while (made < 1000) {
    int dirs[4], n = 0;
    for (int d = dir_right; d <= dir_up; d++)
      if (can_move(marker_cell.x + dir_dx(d), marker_cell.y + dir_dy(d), d)) dirs[n++] = d;
    if (n == 0) {
      for (int i = 0; i < 5 && undo_top > 0; i++) undo();
      continue;
    }
    ASSERT_EQ(game_step(dirs[rng() % n]), 1);
    made++;
  }
  EXPECT_GT(undo_top, 501) << "more steps than the old fixed stack held";
  while (undo_top > 0) undo();
  EXPECT_EQ(text_of(board), text_of(nines));
  EXPECT_EQ(marker_cell.x, 0);
  EXPECT_EQ(marker_cell.y, 0);
}

}  // namespace
