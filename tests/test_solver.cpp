// The solver on small hand-made levels: it finds a completing sequence where
// one exists (its answer replays under the rules), proves the others
// unsolvable, stops at its budget, and measures traps along a solution.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <string>

#include "harness/harness.h"

#include "levels/generator.h"
#include "puzzle/hint.h"
#include "puzzle/solver.h"
#include "test_rules_boards.h"

namespace {

struct solve_case {
  const char* name;
  std::initializer_list<const char*> rows;
  bool solvable;
};

const solve_case solve_cases[] = {
    {"straight line", {"S1G"}, true},
    {"a two next to the goal", {"S2G"}, false},
    {"only by coming back to a two", {"S2G", ".1."}, true},
    {"only through a teleport", {"SA.a1G"}, true},
    {"a cell cut off", {"S1G", "...", "..1"}, false},
    {"arrow the right way", {"S>1", "..G"}, true},
    {"arrow against the way", {"S<1G"}, false},
    {"the goal walled off by an arrow", {"S1<G"}, false},
    {"a three with too few neighbours", {"S31", ".1G"}, false},
    {"a three fed from four sides", {"S1.", "131", ".1G"}, true},
    {"two teleport pairs chained", {"SA..", "...B", "a..1", "b.G1"}, true},
    {"a teleport both of whose ends are dead ends", {"SA1", "...", "a.G"}, false},
    {"no goal", {"S11"}, false},
};

TEST(Solver, HandMadeLevels) {
  for (const solve_case& c : solve_cases) {
    SCOPED_TRACE(c.name);
    board_t b = board_of(c.rows);
    solve_result r = solve_board(b);
    ASSERT_EQ(r.status, c.solvable ? solve_found : solve_none);
    if (!c.solvable) continue;
    std::string why;
    EXPECT_TRUE(replay_solution(b, r.solution, &why)) << why << " in " << r.solution;
    EXPECT_EQ(static_cast<int>(r.solution.size()), level_facts_of(b).steps);
  }
}

// The obvious search: every allowed step, exact positions remembered, no
// pruning. Slow, but right by construction.
bool brute_force(const board_t& b, int x, int y, std::set<std::string>& lost) {
  if (level_complete(b)) return true;
  std::string key = text_of(b) + char('0' + x) + char('0' + y);
  if (lost.count(key)) return false;
  for (int d = dir_right; d <= dir_up; d++) {
    if (!move_allowed(b, x, y, d)) continue;
    board_t next = b;
    int nx = x, ny = y;
    apply_step(next, &nx, &ny, d);
    if (brute_force(next, nx, ny, lost)) return true;
  }
  lost.insert(key);
  return false;
}

// The pruning never throws a win away: on many small levels, planned by the
// generator and then damaged by changing one cell, the solver and the obvious
// search agree.
// Small levels planned by the generator (a 4 x 4 box, some with arrows or a
// teleport pair), `rounds` tries: `each(board, rng)` for every level made.
template <class F>
void for_small_levels(unsigned seed, int rounds, F&& each) {
  std::mt19937 rng(seed);
  gen_params p;
  p.box_w = p.box_h = 4;
  p.cells = 11;
  p.extra = 5;
  p.max_value = 3;
  for (int round = 0; round < rounds; round++) {
    p.arrows = round % 3;
    p.teleports = round % 4 == 0 ? 1 : 0;
    gen_candidate c;
    if (generate_candidate(p, rng, &c)) each(c.board, rng, round);
  }
}

TEST(Solver, AgreesWithTheObviousSearch) {
  int answers[2] = {};
  for_small_levels(5, 600, [&](board_t b, std::mt19937& rng, int round) {
    if (round % 2) {  // damage one live cell
      int x, y;
      do {
        x = static_cast<int>(rng() % board_size);
        y = static_cast<int>(rng() % board_size);
      } while (!is_number(b.cells[x][y]) && !is_arrow(b.cells[x][y]));
      const int damage[] = {0, 1, 2, 3, cell_right, cell_up, cell_left, cell_down};
      b.cells[x][y] = damage[rng() % 8];
    }
    int sx = 0, sy = 0;
    ASSERT_TRUE(find_start(b, &sx, &sy));
    std::set<std::string> lost;
    bool expected = brute_force(b, sx, sy, lost);
    solve_result r = solve_board(b);
    ASSERT_EQ(r.status, expected ? solve_found : solve_none) << text_of(b);
    answers[expected]++;
    if (expected) EXPECT_TRUE(replay_solution(b, r.solution)) << text_of(b);
  });
  EXPECT_GT(answers[0], 50) << "unsolvable levels met";
  EXPECT_GT(answers[1], 50) << "solvable levels met";
}

TEST(Solver, SolvesFromAnyPosition) {
  board_t b = board_of({"S2G", ".1."});
  board_t after = b;
  int x = 0, y = 0;
  apply_step(after, &x, &y, dir_right);
  EXPECT_EQ(solve_from(after, x, y).solution, "DUR");
  apply_step(after, &x, &y, dir_right);  // onto the goal too early: lost
  EXPECT_EQ(solve_from(after, x, y).status, solve_none);
}

// A crowded position where a first dive goes wrong: the search needs a few
// hundred positions, restarting in other orders, and gives up below that.
TEST(Solver, GivesUpAtItsBudgetAndWinsWithMore) {
  board_t b = board_of({"111B3.21..", "124363321.", ".13256531.", "121.3221..", "121b3.v...",
                        "v11.311...", "v11.21....", "1^1111>1..", "221...G1..", "111...11.."});
  solve_result small = solve_from(b, 4, 0, 20);
  EXPECT_EQ(small.status, solve_gave_up);
  EXPECT_LE(small.nodes, 20);
  solve_result r = solve_from(b, 4, 0, 200000);
  ASSERT_EQ(r.status, solve_found);
  int x = 4, y = 0;
  for (char c : r.solution) {
    ASSERT_TRUE(move_allowed(b, x, y, dir_from_letter(c)));
    apply_step(b, &x, &y, dir_from_letter(c));
  }
  EXPECT_TRUE(level_complete(b));
}

TEST(Solver, ReplayNamesTheFirstFault) {
  board_t b = board_of({"S2G", ".1."});
  std::string why;
  EXPECT_TRUE(replay_solution(b, "RDUR", &why));
  EXPECT_FALSE(replay_solution(b, "RDUL", &why));
  EXPECT_EQ(why, "step 4 (L) is refused");
  EXPECT_FALSE(replay_solution(board_of({"S2G"}), "RR", &why));
  EXPECT_EQ(why, "the last step does not complete the level");
  EXPECT_FALSE(replay_solution(b, "RX", &why));
  EXPECT_EQ(why, "letter 2 is not R, L, D or U");
}

TEST(Solver, MeasureCountsTrapsAndTheirDepth) {
  // On the two: down first wins; right first wanders three positions and dies.
  board_t b = board_of({"S21G", ".1.."});
  ASSERT_TRUE(replay_solution(b, "RDURR"));
  level_measure m = measure_level(b, "RDURR");
  EXPECT_EQ(m.steps, 5);
  EXPECT_EQ(m.choices, 1);
  EXPECT_EQ(m.decisions, 1);
  EXPECT_EQ(m.traps, 1);
  EXPECT_NEAR(m.difficulty, 1 + std::log2(3.0), 1e-9);

  level_measure line = measure_level(board_of({"S11G"}), "RRR");
  EXPECT_EQ(line.choices, 0);
  EXPECT_EQ(line.difficulty, 0);
}

TEST(Solver, FactsCountCellsAndSteps) {
  level_facts f = level_facts_of(board_of({"S3>A", "^.a9", "...G"}));
  EXPECT_EQ(f.cells, 8);
  EXPECT_EQ(f.highest, 9);
  EXPECT_EQ(f.arrows, 2);
  EXPECT_EQ(f.teleport_pairs, 1);
  EXPECT_EQ(f.steps, 1 + 3 + 2 + 1 + 9);
}

// The command-line solver over the game's level set, a level file of random
// bytes and a short level file: one line per level in every case, and an
// exit status that says whether every level was solved.
TEST(Solver, ToolRunsOverAnyLevelFile) {
  // TESS_RUN_PREFIX: the emulator of a cross build, empty in a native one.
  std::string tool = std::string(TESS_RUN_PREFIX " ") + TESS_BINARY_DIR + "/tools/solver/tess_solve";
  auto run = [&](const std::string& file, int* status) {
    std::string out;
    FILE* p = popen((tool + " " + file + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    *status = pclose(p);
    return out;
  };
  auto level_lines = [](const std::string& out) {
    int n = 0;
    for (std::size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', at + 1)) n++;
    return n - 2;  // the heading and the summary
  };
  std::string dir = harness::make_game_dir();
  std::mt19937 rng(3);
  std::string noise(8000, '\0');
  for (char& c : noise) c = static_cast<char>(rng() % 256);
  harness::write_file(dir + "/noise.bin", noise);
  harness::write_file(dir + "/short.bin", harness::read_file(std::string(TESS_GEN_DIR) + "/common/level.txt").substr(0, 250));
  int status = -1;
  std::string shipped = run(level_set_path(), &status);
  EXPECT_EQ(level_lines(shipped), 80);
  EXPECT_EQ(status, 0);
  EXPECT_NE(shipped.find("solved 80 of 80 levels"), std::string::npos);
  for (const char* name : {"/noise.bin", "/short.bin"}) {
    std::string out = run(dir + name, &status);
    EXPECT_EQ(level_lines(out), 80) << name;
    EXPECT_NE(status, 0) << name;
  }
}

}  // namespace

// The hint's answer for `h`, searched `share` positions at a time.
hint_answer hint_for(const play_history& h, long budget, long share = 100, long* nodes = nullptr) {
  hint_search s;
  s.start(h, budget);
  for (int i = 0; i < 1000000 && !s.run(share); i++) {
  }
  if (nodes) *nodes = s.nodes();
  return s.answer();
}

bool winnable(const play_state& s) {
  std::set<std::string> lost;
  return brute_force(s.board, s.marker.x, s.marker.y, lost);
}

// Random walks on small generated levels until the level is won or stuck,
// asking for a hint at every state on the way: a direction wins when it is
// followed to the end (each next step from a new hint), "no way" comes only
// where the obvious search finds no win, and its undo count is the smallest
// that brings back a state the obvious search can win.
TEST(Hint, DirectionsWinAndNoWayCountsTheFewestUndos) {
  int seen[5] = {};
  for_small_levels(17, 150, [&](const board_t& level, std::mt19937& rng, int) {
    play_state start{level, {0, 0}};
    ASSERT_TRUE(find_start(start.board, &start.marker.x, &start.marker.y));
    play_history h;
    h.start(start);
    for (;;) {
      const play_state& now = h.current();
      const hint_answer a = hint_for(h, 100000);
      seen[static_cast<int>(a.kind)]++;
      ASSERT_NE(a.kind, hint_kind::cannot_tell) << text_of(now.board);
      if (a.kind == hint_kind::step) {
        // Follow the hints from here to the end.
        play_history follow = h;
        for (int n = 0; n < 200 && !level_complete(follow.current().board); n++) {
          const hint_answer next = hint_for(follow, 100000);
          ASSERT_EQ(next.kind, hint_kind::step) << text_of(follow.current().board);
          play_state s = follow.current();
          ASSERT_TRUE(move_allowed(s.board, s.marker.x, s.marker.y, next.dir));
          apply_step(s.board, &s.marker.x, &s.marker.y, next.dir);
          follow.push(s);
        }
        EXPECT_TRUE(level_complete(follow.current().board)) << "the hints did not win";
      } else {
        ASSERT_EQ(a.kind, hint_kind::no_way);
        EXPECT_FALSE(winnable(now)) << "a false \"no way\":\n" << text_of(now.board);
        ASSERT_GT(a.undos, 0) << "the start can always be won";
        const int back = h.position - a.undos;
        EXPECT_TRUE(winnable(h.states[static_cast<std::size_t>(back)]));
        for (int k = back + 1; k < h.position; k++)
          EXPECT_FALSE(winnable(h.states[static_cast<std::size_t>(k)])) << "fewer undos would do";
      }
      // A random allowed step on.
      int dirs[4], n = 0;
      for (int d = dir_right; d <= dir_up; d++)
        if (move_allowed(now.board, now.marker.x, now.marker.y, d)) dirs[n++] = d;
      if (n == 0) break;
      play_state next = now;
      apply_step(next.board, &next.marker.x, &next.marker.y, dirs[rng() % n]);
      if (level_complete(next.board)) break;
      h.push(next);
    }
  });
  EXPECT_GT(seen[static_cast<int>(hint_kind::step)], 100);
  EXPECT_GT(seen[static_cast<int>(hint_kind::no_way)], 50);
}

// The answer depends on the position and the budget alone: not on how the
// search was spread over frames, nor on the way the position was reached.
// A budget too small to decide says so.
TEST(Hint, SameAnswerHoweverSplitAndCannotTellBelowItsNeed) {
  std::vector<level_record> set;
  std::string error;
  ASSERT_TRUE(read_level_set(level_set_path(), &set, &error)) << error;
  const level_record& rec = set.at(63);  // level 64: its start needs thousands of positions
  play_state start{rec.board(), {0, 0}};
  ASSERT_TRUE(find_start(start.board, &start.marker.x, &start.marker.y));
  play_history h;
  h.start(start);
  long nodes_small = 0, nodes_big = 0;
  const hint_answer small = hint_for(h, 150000, 100, &nodes_small);
  const hint_answer big = hint_for(h, 150000, 1000000, &nodes_big);
  ASSERT_EQ(small.kind, hint_kind::step);
  EXPECT_EQ(big.kind, small.kind);
  EXPECT_EQ(big.dir, small.dir);
  EXPECT_EQ(nodes_big, nodes_small);
  EXPECT_GT(nodes_small, 1000) << "the position no longer needs a search over frames";
  EXPECT_EQ(dir_letter(small.dir), rec.solution[0]) << "the level's start has one way on";

  // The same state after a step and its way back through the history.
  play_history again = h;
  play_state moved = start;
  apply_step(moved.board, &moved.marker.x, &moved.marker.y, small.dir);
  again.push(moved);
  again.undo();
  const hint_answer via = hint_for(again, 150000);
  EXPECT_EQ(via.dir, small.dir);

  EXPECT_EQ(hint_for(h, nodes_small / 2).kind, hint_kind::cannot_tell);
}
