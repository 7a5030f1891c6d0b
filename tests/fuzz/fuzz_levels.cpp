// level.txt as the game reads it at start-up (decode and check every level),
// then each level present in the input set up as the game does, played
// through the rules and searched by the solver with a small node budget. A
// solution the solver reports must replay through the rules.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "fuzz_files.h"
#include "game/levels.h"
#include "game/rules.h"
#include "solver/solver.h"

namespace {
constexpr long node_budget = 300;  // positions per level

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
  file_path = fuzz::scratch_dir() + "level.txt";
  FILE* f = std::fopen(file_path.c_str(), "rb");
  if (!f) std::abort();
  read_levels(f);
  std::fclose(f);
  for (int n = 1; n <= level_count && static_cast<size_t>(n - 1) * level_bytes < size; n++) {
    level = n;
    setup_board();
    char why[80];
    check_board(board, why, sizeof why);
    int x0, y0, x1, y1;
    live_bounds(board, &x0, &y0, &x1, &y1);
    level_facts_of(board);
    walk(board, data + (n - 1) * level_bytes, size - (n - 1) * level_bytes);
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
