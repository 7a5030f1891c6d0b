// The move rules: one table of steps (board, step, expected board, flags)
// played through the pure rules and through the game's animated step on the
// global board, the animation itself, and a differential run of random steps.
#include <gtest/gtest.h>

#include <random>

#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/undo.h"
#include "gfx/assets.h"
#include "gfx/particles.h"
#include "test_rules_boards.h"

namespace {

struct step_case {
  const char* name;
  std::initializer_list<const char*> before;
  int mx, my, dir;
  bool allowed;
  std::initializer_list<const char*> after;  // ignored when refused
  int ax, ay;                                // marker after the step
  bool done, lost;
};

const step_case step_cases[] = {
    {"number counts down", {"32"}, 0, 0, dir_right, true, {"22"}, 1, 0, false, false},
    {"one breaks, last cell stuck", {"12"}, 0, 0, dir_right, true, {".2"}, 1, 0, false, true},
    {"empty cell refused", {"1.1"}, 0, 0, dir_right, false, {}, 0, 0, false, false},
    {"arrow right leaves right", {">1"}, 0, 0, dir_right, true, {".1"}, 1, 0, false, true},
    {"arrow right refuses left", {"1>1"}, 1, 0, dir_left, false, {}, 0, 0, false, false},
    {"arrow right refuses down", {">", "1"}, 0, 0, dir_down, false, {}, 0, 0, false, false},
    {"arrow up entered by a step up", {"^", "1"}, 0, 1, dir_up, true, {"^", "."}, 0, 0, false, true},
    {"arrow up refuses a step right", {"1^"}, 0, 0, dir_right, false, {}, 0, 0, false, false},
    {"arrow left entered leftwards", {"<1"}, 1, 0, dir_left, true, {"<."}, 0, 0, false, true},
    {"arrow down refuses a step up", {"v", "1"}, 0, 1, dir_up, false, {}, 0, 0, false, false},
    {"start breaks when left", {"S1"}, 0, 0, dir_right, true, {".1"}, 1, 0, false, true},
    {"start cannot be entered", {"1S"}, 0, 0, dir_right, false, {}, 0, 0, false, false},
    {"goal with two cells left", {"1G"}, 0, 0, dir_right, true, {".G"}, 1, 0, true, true},
    {"goal with three cells left", {"11G"}, 1, 0, dir_right, false, {}, 0, 0, false, false},
    {"goal from a two", {"2G"}, 0, 0, dir_right, true, {"1G"}, 1, 0, false, false},
    {"teleport first to second", {"1A..a1"}, 0, 0, dir_right, true, {"....a1"}, 4, 0, false, false},
    {"teleport second to first", {"1b..B1"}, 0, 0, dir_right, true, {"....B1"}, 4, 0, false, false},
    {"teleport downwards", {"1...", "C..c"}, 0, 0, dir_down, true, {"....", "...c"}, 3, 1, false, true},
    {"teleport without partner is plain", {"1A1"}, 0, 0, dir_right, true, {".A1"}, 1, 0, false, false},
    {"left edge", {"11"}, 0, 0, dir_left, false, {}, 0, 0, false, false},
    {"top edge", {"11"}, 0, 0, dir_up, false, {}, 0, 0, false, false},
};

// Places rows so that their top-left corner is at (ox, oy): the border tests.
board_t shifted(const board_t& b, int ox, int oy) {
  board_t s;
  for (int x = 0; x + ox < board_size; x++)
    for (int y = 0; y + oy < board_size; y++) s.cells[x + ox][y + oy] = b.cells[x][y];
  return s;
}

TEST(Rules, StepTable) {
  for (const step_case& c : step_cases) {
    SCOPED_TRACE(c.name);
    board_t before = board_of(c.before);
    board_t after = c.allowed ? board_of(c.after) : before;

    // Pure rules.
    board_t b = before;
    int x = c.mx, y = c.my;
    ASSERT_EQ(move_allowed(b, x, y, c.dir), c.allowed);
    if (c.allowed) {
      apply_step(b, &x, &y, c.dir);
      EXPECT_EQ(text_of(b), text_of(after));
      EXPECT_EQ(x, c.ax);
      EXPECT_EQ(y, c.ay);
      EXPECT_EQ(level_complete(b), c.done);
      EXPECT_EQ(stuck_at(b, x, y), c.lost);
    }

    // The game's step on the global board.
    set_game(before, c.mx, c.my);
    ASSERT_EQ(game_step(c.dir), c.allowed ? 1 : 0);
    EXPECT_EQ(text_of(board), text_of(after));
    EXPECT_EQ(undo_top, c.allowed ? 1 : 0);
    if (c.allowed) {
      EXPECT_EQ(marker_cell.x, c.ax);
      EXPECT_EQ(marker_cell.y, c.ay);
      EXPECT_EQ(level_done, c.done ? 1 : 0);
      EXPECT_EQ(level_lost, c.lost ? 1 : 0);
    }
  }
}

TEST(Rules, BordersRefuseStepsOffTheBoard) {
  board_t corner = shifted(board_of({"11", "11"}), 8, 8);
  EXPECT_FALSE(move_allowed(corner, 9, 9, dir_right));
  EXPECT_FALSE(move_allowed(corner, 9, 9, dir_down));
  EXPECT_TRUE(move_allowed(corner, 9, 9, dir_left));
  EXPECT_TRUE(move_allowed(corner, 9, 9, dir_up));
  set_game(corner, 9, 9);
  EXPECT_EQ(can_move(10, 9, dir_right, 1), 0);
  EXPECT_EQ(can_move(9, 10, dir_down, 1), 0);
  EXPECT_EQ(can_move(-1, 0, dir_left, 1), 0);
  EXPECT_EQ(can_move(0, -1, dir_up, 1), 0);
  EXPECT_EQ(undo_top, 0);
  // Damaged cells in the border are never read by the rules.
  corner.cells[10][9] = 5;
  corner.cells[9][10] = 5;
  EXPECT_FALSE(move_allowed(corner, 9, 9, dir_right));
  EXPECT_FALSE(move_allowed(corner, 9, 9, dir_down));
}

TEST(Rules, CountCellsFindsTheLastCellInColumnOrder) {
  set_game(board_of({"1.", ".G"}), 0, 0);
  count_cells();
  EXPECT_EQ(cells_left, 2);
  EXPECT_EQ(last_cell, cell_goal);
  EXPECT_EQ(level_done, 0);
  board = board_of({"..", ".G"});
  count_cells();
  EXPECT_EQ(level_done, 1);
  board = board_of({"..", ".3"});
  count_cells();
  EXPECT_EQ(level_done, 1) << "the count never clears level_done";
}

TEST(Rules, StepAnimatesEightFramesOfThreePixelsPerScale) {
  set_game(board_of({"S22"}), 0, 0, 2);
  ASSERT_EQ(can_move(1, 0, dir_right, 1), 1);
  start_step(dir_right);
  EXPECT_EQ(move_frames, 8);
  EXPECT_EQ(marker_frame, 0.0f);
  int drawn[3] = {};
  for (int i = 1; i <= 8; i++) {
    step_right();
    if (i < 8) {
      EXPECT_EQ(img_marker.x, static_cast<float>(i * 6));
      EXPECT_EQ(board.cells[0][0], cell_start) << "the left cell changes only on arrival";
    }
    drawn[static_cast<int>(marker_frame)]++;
  }
  EXPECT_EQ(drawn[0], 3);
  EXPECT_EQ(drawn[1], 4);
  EXPECT_EQ(drawn[2], 1);
  EXPECT_EQ(move_dir, 0);
  EXPECT_EQ(img_marker.x, 48.0f);
  EXPECT_EQ(board.cells[0][0], 0);
  EXPECT_GT(burst_timer[0], 0) << "a burst marks the left cell";
  EXPECT_EQ(bursts[0].area_x, 0);

  // Left: frames from 5, and the burst lies over the left cell.
  ASSERT_EQ(game_step(dir_left), 0) << "the start is gone";
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(marker_frame, 2.0f);
  ASSERT_EQ(can_move(1, 0, dir_left, 1), 1);
  start_step(dir_left);
  EXPECT_EQ(marker_frame, 5.0f);
  for (int i = 0; i < 8; i++) step_left();
  EXPECT_EQ(marker_frame, 7.0f);
  EXPECT_EQ(bursts[2].area_x, 2 * 48);
}

TEST(Rules, StepEndsOnACellAtOtherFrameRates) {
  set_game(board_of({"1111"}), 0, 0);
  fps = 11;  // 5 pixels a frame, 4 frames: 20 of 24 pixels
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(img_marker.x, 24.0f);
  fps = 200;  // 60 / fps would be 0
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(img_marker.x, 48.0f);
}

TEST(Rules, TeleportPutsTheMarkerOnThePartnerAndTheBurstBehind) {
  set_game(board_of({"1A", "..", ".a1"}), 0, 0, 2);
  board_x0 = board_y0 = 60;
  img_marker.x = img_marker.y = 60;
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(img_marker.x, 60.0f + 48);
  EXPECT_EQ(img_marker.y, 60.0f + 96);
  EXPECT_EQ(board.cells[1][0], 0);
  EXPECT_EQ(board.cells[1][2], 19) << "the partner keeps its code until left";
  EXPECT_EQ(bursts[0].area_x, 60) << "the burst is over the cell left, not the teleport";
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(board.cells[1][2], 0);
}

// Random legal steps through the game's functions and through the pure rules
// give the same boards and marker cells, over many generated boards.
TEST(Rules, GameStepsMatchThePureRules) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> code(0, 21), coin(0, 3);
  for (int round = 0; round < 200; round++) {
    board_t b;
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) {
        int c = code(rng);
        b.cells[x][y] = (c == cell_start || coin(rng) == 0) ? 0 : c;
      }
    int x = static_cast<int>(rng() % board_size), y = static_cast<int>(rng() % board_size);
    b.cells[x][y] = cell_start;
    set_game(b, x, y);
    for (int steps = 0; steps < 60; steps++) {
      int dirs[4], n = 0;
      for (int d = dir_right; d <= dir_up; d++)
        if (move_allowed(b, x, y, d)) dirs[n++] = d;
      for (int d = dir_right; d <= dir_up; d++) {
        bool pure = move_allowed(b, x, y, d);
        ASSERT_EQ(can_move(x + dir_dx(d), y + dir_dy(d), d, 0), pure ? 1 : 0);
      }
      if (n == 0) {
        EXPECT_EQ(level_lost, steps > 0 ? 1 : 0);
        break;
      }
      int d = dirs[rng() % n];
      apply_step(b, &x, &y, d);
      ASSERT_EQ(game_step(d), 1);
      ASSERT_EQ(text_of(board), text_of(b)) << "round " << round << " step " << steps;
      ASSERT_EQ(marker_cell.x, x);
      ASSERT_EQ(marker_cell.y, y);
    }
  }
}

TEST(Rules, CheckBoardNamesTheFault) {
  struct check_case {
    std::initializer_list<const char*> rows;
    const char* fault;  // nullptr: sound
  } cases[] = {
      {{"S1G"}, nullptr},
      {{"S1GAa"}, nullptr},
      {{"1G"}, "0 start cells"},
      {{"S1GS"}, "2 start cells"},
      {{"S1"}, "0 goal cells"},
      {{"S1GA"}, "teleport 16 has no partner 19"},
      {{"S1GAaA"}, "teleport 16 appears 2 times"},
  };
  for (const auto& c : cases) {
    char why[80] = "";
    board_t b = board_of(c.rows);
    EXPECT_EQ(check_board(b, why, sizeof why), c.fault == nullptr) << why;
    if (c.fault) EXPECT_STREQ(why, c.fault);
  }
  board_t bad = board_of({"S1G"});
  bad.cells[5][5] = 40;
  char why[80];
  EXPECT_FALSE(check_board(bad, why, sizeof why));
  EXPECT_STREQ(why, "cell (5, 5) holds code 40");
}

}  // namespace
