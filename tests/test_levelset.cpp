// The game's 80 levels: sound boards, each completed by its stored solution
// played through the game's own steps and proven again by the solver, all
// different up to rotation and mirroring, every cell type used, and a
// difficulty that grows from group to group.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "solver/levelset.h"
#include "puzzle/solver.h"
#include "test_rules_boards.h"

namespace {

const std::vector<level_record>& level_set() {
  static std::vector<level_record> set = [] {
    std::vector<level_record> s;
    std::string error;
    EXPECT_TRUE(read_level_set(level_set_path(), &s, &error)) << error;
    return s;
  }();
  return set;
}

// The level as it looks after a quarter turn clockwise (`turns` times) and
// an optional mirror, cut to its live cells, with the teleport pairs named
// in reading order: equal texts mean the same puzzle.
std::string shape_text(const board_t& b, int turns, bool mirror) {
  board_t t = b;
  for (int k = 0; k < turns; k++) {
    board_t r;
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) {
        int c = t.cells[x][y];
        constexpr int turned[4] = {cell_down, cell_right, cell_up, cell_left};  // of > ^ < v
        if (is_arrow(c)) c = turned[c - cell_right];
        r.cells[board_size - 1 - y][x] = c;
      }
    t = r;
  }
  if (mirror) {
    board_t m;
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) {
        int c = t.cells[x][y];
        if (c == cell_right) c = cell_left;
        else if (c == cell_left) c = cell_right;
        m.cells[board_size - 1 - x][y] = c;
      }
    t = m;
  }
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  live_bounds(t, &x0, &y0, &x1, &y1);
  std::map<int, char> pair_name;
  std::string text;
  for (int y = y0; y <= y1; y++) {
    for (int x = x0; x <= x1; x++) {
      int c = t.cells[x][y];
      if (is_teleport(c)) {
        int first = std::min(c, teleport_partner(c));
        if (!pair_name.count(first)) pair_name[first] = static_cast<char>('X' + pair_name.size());
        text += pair_name[first];
      } else {
        text += char_of_code(c);
      }
    }
    text += '/';
  }
  return text;
}

std::string puzzle_key(const board_t& b) {
  std::string best;
  for (int turns = 0; turns < 4; turns++)
    for (bool mirror : {false, true}) {
      std::string s = shape_text(b, turns, mirror);
      if (best.empty() || s < best) best = s;
    }
  return best;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

TEST(LevelSet, EightyLevelsEachSound) {
  ASSERT_EQ(level_set().size(), 80u);
  for (const level_record& l : level_set()) {
    char why[80] = "";
    EXPECT_TRUE(check_board(l.board(), why, sizeof why)) << "level " << l.number << ": " << why;
  }
}

// The shipped level.txt holds the set, and each stored solution, played key
// step by key step through the game's own step functions, completes its level.
TEST(LevelSet, StoredSolutionsCompleteTheLevelsInTheGame) {
  std::string bytes = harness::read_file(std::string(TESS_GEN_DIR) + "/common/level.txt");
  ASSERT_EQ(bytes.size(), 8000u) << "the build writes level.txt";
  ASSERT_EQ(bytes, encode_level_file(level_set()));
  FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
  ASSERT_NE(f, nullptr);
  read_levels(f, "level.txt", harness::game().levels);
  fclose(f);
  for (const level_record& l : level_set()) {
    SCOPED_TRACE("level " + std::to_string(l.number));
    set_game(board_t{}, 0, 0, 1, 0);
    harness::play().number = l.number;
    setup_board(harness::play(), harness::game().levels);
    ASSERT_EQ(text_of(harness::play().board()), text_of(l.board()));
    for (std::size_t i = 0; i < l.solution.size(); i++) {
      ASSERT_EQ(harness::play().won, 0) << "done before step " << i + 1;
      ASSERT_EQ(harness::play().stuck, 0) << "lost before step " << i + 1;
      ASSERT_EQ(game_step(dir_from_letter(l.solution[i])), 1) << "step " << i + 1 << " refused";
    }
    EXPECT_EQ(harness::play().won, 1);
  }
}

TEST(LevelSet, TheSolverProvesEveryLevel) {
  for (const level_record& l : level_set()) {
    solve_result r = solve_board(l.board());
    ASSERT_EQ(r.status, solve_found) << "level " << l.number;
    EXPECT_TRUE(replay_solution(l.board(), r.solution)) << "level " << l.number;
  }
}

TEST(LevelSet, NoTwoLevelsAreTheSamePuzzle) {
  std::map<std::string, int> seen;
  for (const level_record& l : level_set()) {
    auto [it, fresh] = seen.emplace(puzzle_key(l.board()), l.number);
    EXPECT_TRUE(fresh) << "level " << l.number << " repeats level " << it->second;
  }
  // The key sees through turns and mirrors, arrows included.
  board_t b = board_of({"S>1", "..G"});
  EXPECT_EQ(puzzle_key(b), puzzle_key(board_of({".S", ".v", "G1"})));
  EXPECT_NE(puzzle_key(b), puzzle_key(board_of({"S<1", "..G"})));
}

TEST(LevelSet, EveryCellTypeAppears) {
  std::set<int> codes;
  for (const level_record& l : level_set())
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) codes.insert(l.cells[x][y]);
  for (int c = 1; c <= cell_teleport_last; c++) EXPECT_TRUE(codes.count(c)) << "code " << c;
}

// Group 1 teaches with small boards of ones and twos, the first two groups
// never ask for more than a few real decisions, the difficulty's median
// rises from group to group, and the last groups use most of the board.
TEST(LevelSet, DifficultyGrowsGroupByGroup) {
  std::vector<double> medians;
  for (int g = 1; g <= 8; g++) {
    std::vector<double> difficulty, area;
    for (int n = (g - 1) * 10 + 1; n <= g * 10; n++) {
      const level_record& l = level_set()[static_cast<std::size_t>(n - 1)];
      board_t b = l.board();
      level_measure m = measure_level(b, l.solution);
      level_facts f = level_facts_of(b);
      difficulty.push_back(m.difficulty);
      EXPECT_EQ(m.unresolved, 0) << "level " << n;
      if (g == 1) {
        EXPECT_LE(f.highest, 2) << "level " << n;
        EXPECT_EQ(f.arrows + f.teleport_pairs, 0) << "level " << n;
      }
      if (g <= 2) EXPECT_LE(m.decisions, 4) << "level " << n;
      int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
      live_bounds(b, &x0, &y0, &x1, &y1);
      area.push_back((x1 - x0 + 1) * (y1 - y0 + 1));
    }
    medians.push_back(median(difficulty));
    if (g >= 7) EXPECT_GE(median(area), 64) << "group " << g;
    if (g > 1) EXPECT_GT(medians[g - 1], medians[g - 2]) << "group " << g;
  }
}

}  // namespace
