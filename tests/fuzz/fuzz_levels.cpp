// level.txt as the game reads it at start-up (decode and check every level),
// then each level present in the input set up as the game does and played
// through the rules; eight of them are searched by the solver with a small
// node budget. A solution the solver reports must replay through the rules.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "fuzz_files.h"
#include "game/levels.h"
#include "puzzle/rules.h"
#include "puzzle/solver.h"

namespace {
constexpr long node_budget = 300;  // positions per level
constexpr int solved_levels = 8;   // levels searched per input

// Steps the marker by the input's bytes (two bits each) while the rules allow.
void walk(board_t b, const uint8_t* data, size_t size) {
  int x = 0, y = 0;
  if (!find_start(b, &x, &y)) return;
  for (size_t i = 0; i < size && i < 64; i++) {
    int dir = 1 + (data[i] & 3);
    if (stuck_at(b, x, y)) return;
    if (move_allowed(b, x, y, dir)) apply_step(b, &x, &y, dir);
    if (level_complete(b)) return;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::put_file("level.txt", data, size);
  const std::string path = fuzz::scratch_dir() + "level.txt";
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) std::abort();
  static level_store levels;
  read_levels(f, path.c_str(), levels);
  std::fclose(f);
  int present =
      static_cast<int>(std::min<size_t>(level_count, (size + level_bytes - 1) / level_bytes));
  // The input's last byte picks the levels the solver searches, so a whole
  // level file stays quick and every level can still be reached.
  int first_solved = present > 0 ? data[size - 1] % present : 0;
  for (int n = 1; n <= present; n++) {
    level_in_play play;
    play.number = n;
    setup_board(play, levels);
    const board_t& board = play.board();
    char why[80];
    check_board(board, why, sizeof why);
    int x0, y0, x1, y1;
    live_bounds(board, &x0, &y0, &x1, &y1);
    level_facts_of(board);
    walk(board, data + (n - 1) * level_bytes, size - (n - 1) * level_bytes);
    if ((n - 1 - first_solved + present) % present >= solved_levels) continue;
    solve_result r = solve_board(board, node_budget);
    std::string reason;
    if (r.status == solve_found && !replay_solution(board, r.solution, &reason)) {
      std::fprintf(stderr, "level %d: solution %s does not replay: %s\n", n, r.solution.c_str(),
                   reason.c_str());
      std::abort();
    }
  }
  return 0;
}
