// The move rules: one table of steps (board, step, expected board, events)
// played through the pure rules and through the game's animated step on the
// level in play, the animation itself, and a differential run of random steps.
#include <gtest/gtest.h>

#include <random>

#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "test_rules_boards.h"

namespace {

struct step_case {
  const char* name;
  std::initializer_list<const char*> before;
  int mx, my, dir;
  bool allowed;
  std::initializer_list<const char*> after;  // ignored when refused
  int ax, ay;                                // marker after the step
  unsigned events;                           // besides event_moved; ignored when refused
};

constexpr unsigned tele = event_teleported, start = event_broke_start,
                   opened = event_opened_goal, won = event_won, stuck = event_stuck;

const step_case step_cases[] = {
    {"number counts down", {"32"}, 0, 0, dir_right, true, {"22"}, 1, 0, 0},
    {"one breaks, last cell stuck", {"12"}, 0, 0, dir_right, true, {".2"}, 1, 0, stuck},
    {"empty cell refused", {"1.1"}, 0, 0, dir_right, false, {}, 0, 0, 0},
    {"arrow right leaves right", {">1"}, 0, 0, dir_right, true, {".1"}, 1, 0, stuck},
    {"arrow right refuses left", {"1>1"}, 1, 0, dir_left, false, {}, 0, 0, 0},
    {"arrow right refuses down", {">", "1"}, 0, 0, dir_down, false, {}, 0, 0, 0},
    {"arrow up entered by a step up", {"^", "1"}, 0, 1, dir_up, true, {"^", "."}, 0, 0, stuck},
    {"arrow up refuses a step right", {"1^"}, 0, 0, dir_right, false, {}, 0, 0, 0},
    {"arrow left entered leftwards", {"<1"}, 1, 0, dir_left, true, {"<."}, 0, 0, stuck},
    {"arrow down refuses a step up", {"v", "1"}, 0, 1, dir_up, false, {}, 0, 0, 0},
    {"start breaks when left", {"S1"}, 0, 0, dir_right, true, {".1"}, 1, 0, start | stuck},
    {"start cannot be entered", {"1S"}, 0, 0, dir_right, false, {}, 0, 0, 0},
    {"goal with two cells left", {"1G"}, 0, 0, dir_right, true, {".G"}, 1, 0, won | stuck},
    {"goal with three cells left", {"11G"}, 1, 0, dir_right, false, {}, 0, 0, 0},
    {"goal from a two", {"2G"}, 0, 0, dir_right, true, {"1G"}, 1, 0, 0},
    {"the last number opens the goal", {"11", ".G"}, 0, 0, dir_right, true, {".1", ".G"}, 1, 0,
     opened},
    {"the start opens the goal", {"S1G"}, 0, 0, dir_right, true, {".1G"}, 1, 0, start | opened},
    {"a teleport opens the goal", {"1A", "G.a"}, 0, 0, dir_right, true, {"..", "G.a"}, 2, 1,
     tele | opened | stuck},
    {"teleport first to second", {"1A..a1"}, 0, 0, dir_right, true, {"....a1"}, 4, 0, tele},
    {"teleport second to first", {"1b..B1"}, 0, 0, dir_right, true, {"....B1"}, 4, 0, tele},
    {"teleport downwards", {"1...", "C..c"}, 0, 0, dir_down, true, {"....", "...c"}, 3, 1,
     tele | stuck},
    {"teleport without partner is plain", {"1A1"}, 0, 0, dir_right, true, {".A1"}, 1, 0, 0},
    {"left edge", {"11"}, 0, 0, dir_left, false, {}, 0, 0, 0},
    {"top edge", {"11"}, 0, 0, dir_up, false, {}, 0, 0, 0},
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
    ASSERT_EQ(move_allowed(b, c.mx, c.my, c.dir), c.allowed);
    const step_result r = take_step(b, c.mx, c.my, c.dir);
    EXPECT_EQ(text_of(b), text_of(after));
    EXPECT_EQ(r.x, c.allowed ? c.ax : c.mx);
    EXPECT_EQ(r.y, c.allowed ? c.ay : c.my);
    EXPECT_EQ(r.events, c.allowed ? (event_moved | c.events) : 0u);
    if (c.allowed) {
      EXPECT_EQ(level_complete(b), (c.events & won) != 0);
      EXPECT_EQ(stuck_at(b, r.x, r.y), (c.events & stuck) != 0);
    }

    // The game's step on the level in play.
    set_game(before, c.mx, c.my);
    ASSERT_EQ(game_step(c.dir), c.allowed ? 1 : 0);
    EXPECT_EQ(text_of(harness::play().board()), text_of(after));
    EXPECT_EQ(harness::play().history.steps(), c.allowed ? 1 : 0);
    EXPECT_EQ(harness::play().marker().x, c.allowed ? c.ax : c.mx);
    EXPECT_EQ(harness::play().marker().y, c.allowed ? c.ay : c.my);
    EXPECT_EQ(harness::play().won, c.allowed && (c.events & won) ? 1 : 0);
    EXPECT_EQ(harness::play().stuck, c.allowed && (c.events & stuck) ? 1 : 0);
  }
}

TEST(Rules, BordersRefuseStepsOffTheBoard) {
  board_t corner = shifted(board_of({"11", "11"}), 8, 8);
  EXPECT_FALSE(move_allowed(corner, 9, 9, dir_right));
  EXPECT_FALSE(move_allowed(corner, 9, 9, dir_down));
  EXPECT_TRUE(move_allowed(corner, 9, 9, dir_left));
  EXPECT_TRUE(move_allowed(corner, 9, 9, dir_up));
  set_game(corner, 9, 9);
  EXPECT_EQ(can_move(harness::play(), 10, 9, dir_right), 0);
  EXPECT_EQ(can_move(harness::play(), 9, 10, dir_down), 0);
  EXPECT_EQ(can_move(harness::play(), -1, 0, dir_left), 0);
  EXPECT_EQ(can_move(harness::play(), 0, -1, dir_up), 0);
  EXPECT_FALSE(begin_step(harness::play(), dir_right));
  EXPECT_FALSE(begin_step(harness::play(), dir_down));
  EXPECT_EQ(harness::play().history.steps(), 0);
  // Damaged cells in the border are never read by the rules.
  corner.cells[10][9] = 5;
  corner.cells[9][10] = 5;
  EXPECT_FALSE(move_allowed(corner, 9, 9, dir_right));
  EXPECT_FALSE(move_allowed(corner, 9, 9, dir_down));
}

TEST(Rules, LevelCompleteWhenOnlyTheGoalIsLeft) {
  EXPECT_FALSE(level_complete(board_of({"1.", ".G"})));
  EXPECT_TRUE(level_complete(board_of({"..", ".G"})));
  EXPECT_FALSE(level_complete(board_of({"..", ".3"})));
  EXPECT_FALSE(level_complete(board_t()));
}

TEST(Rules, StepAnimatesEightFramesOfThreePixelsPerScale) {
  set_game(board_of({"S22"}), 0, 0, 2);
  ASSERT_TRUE(begin_step(harness::play(), dir_right));
  EXPECT_EQ(harness::play().step.frames_left, 8);
  EXPECT_EQ(harness::play().marker_frame, 0.0f);
  int drawn[3] = {}, x = 0, y = 0;
  for (int i = 1; i <= 8; i++) {
    const unsigned events = advance_step(harness::play());
    marker_pixels(harness::play(), &x, &y);
    if (i < 8) {
      EXPECT_EQ(events, 0u);
      EXPECT_EQ(x, i * 6);
      EXPECT_EQ(harness::play().board().cells[0][0], cell_start)
          << "the left cell changes only on arrival";
    } else {
      EXPECT_EQ(events, event_moved | event_broke_start);
    }
    drawn[static_cast<int>(harness::play().marker_frame)]++;
  }
  EXPECT_EQ(drawn[0], 3);
  EXPECT_EQ(drawn[1], 4);
  EXPECT_EQ(drawn[2], 1);
  EXPECT_EQ(harness::play().step.dir, 0);
  EXPECT_EQ(x, 48);
  EXPECT_EQ(harness::play().board().cells[0][0], 0);
  EXPECT_EQ(advance_step(harness::play()), 0u) << "no step under way";

  // Left: frames from 5.
  ASSERT_EQ(game_step(dir_left), 0) << "the start is gone";
  ASSERT_EQ(game_step(dir_right), 1);
  EXPECT_EQ(harness::play().marker_frame, 2.0f);
  ASSERT_TRUE(begin_step(harness::play(), dir_left));
  EXPECT_EQ(harness::play().marker_frame, 5.0f);
  for (int i = 0; i < 8; i++) advance_step(harness::play());
  EXPECT_EQ(harness::play().marker_frame, 7.0f);
}

TEST(Rules, StepEndsOnACellAtOtherFrameRates) {
  set_game(board_of({"1111"}), 0, 0);
  int x = 0, y = 0;
  fps = 11;  // 5 pixels a frame, 4 frames: 20 of 24 pixels
  ASSERT_EQ(game_step(dir_right), 1);
  marker_pixels(harness::play(), &x, &y);
  EXPECT_EQ(x, 24);
  fps = 200;  // 60 / fps would be 0
  ASSERT_EQ(game_step(dir_right), 1);
  marker_pixels(harness::play(), &x, &y);
  EXPECT_EQ(x, 48);
}

TEST(Rules, MarkerIsDrawnFromItsCellAndTheStepsProgress) {
  set_game(board_of({"2A", "1.", ".a1"}), 0, 0, 2, 60);
  int x = 0, y = 0;
  marker_pixels(harness::play(), &x, &y);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 60);
  ASSERT_TRUE(begin_step(harness::play(), dir_down));
  advance_step(harness::play());
  advance_step(harness::play());
  marker_pixels(harness::play(), &x, &y);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 60 + 12) << "two frames of 6 pixels down";
  while (harness::play().step.dir != 0) advance_step(harness::play());
  ASSERT_TRUE(begin_step(harness::play(), dir_up));
  advance_step(harness::play());
  marker_pixels(harness::play(), &x, &y);
  EXPECT_EQ(y, 60 + 48 - 6);
  while (harness::play().step.dir != 0) advance_step(harness::play());
  ASSERT_EQ(game_step(dir_right), 1);  // onto the teleport
  marker_pixels(harness::play(), &x, &y);
  EXPECT_EQ(x, 60 + 48);
  EXPECT_EQ(y, 60 + 96) << "on the partner";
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
        ASSERT_EQ(can_move(harness::play(), x + dir_dx(d), y + dir_dy(d), d), pure ? 1 : 0);
      }
      if (n == 0) {
        EXPECT_EQ(harness::play().stuck, steps > 0 ? 1 : 0);
        break;
      }
      int d = dirs[rng() % n];
      apply_step(b, &x, &y, d);
      ASSERT_EQ(game_step(d), 1);
      ASSERT_EQ(text_of(harness::play().board()), text_of(b))
          << "round " << round << " step " << steps;
      ASSERT_EQ(harness::play().marker().x, x);
      ASSERT_EQ(harness::play().marker().y, y);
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
