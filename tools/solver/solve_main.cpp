// tess_solve <level file> [node budget]: for every level of an 8000-byte
// level.txt or of a readable level set, prints whether it can be completed,
// the steps that complete it (R, L, D, U), the positions searched and the
// time taken, and the difficulty measures. For a readable set the measures
// follow the stored solution, which must complete its level too.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "puzzle/level_file.h"
#include "solver/levelset.h"
#include "puzzle/solver.h"

namespace {

bool load(const char* path, std::vector<board_t>* boards, std::vector<std::string>* stored) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    fprintf(stderr, "tess_solve: cannot open %s\n", path);
    return false;
  }
  std::ostringstream text;
  text << f.rdbuf();
  std::string bytes = text.str();
  // A file that reads as a level set with at least one level is one; any
  // other file is taken as a level file, damaged or not.
  std::vector<level_record> set;
  if (parse_level_set(bytes, &set, nullptr) && !set.empty()) {
    for (const level_record& l : set) {
      boards->push_back(l.board());
      stored->push_back(l.solution);
    }
    return true;
  }
  static int store[level_count][board_size][board_size];
  decode_levels(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), store, path);
  for (int n = 1; n <= level_count; n++) boards->push_back(level_board(store, n));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: tess_solve <level file> [node budget]\n");
    return 2;
  }
  long budget = argc > 2 ? atol(argv[2]) : 4000000;
  std::vector<board_t> boards;
  std::vector<std::string> stored;
  if (!load(argv[1], &boards, &stored)) return 1;
  printf("%5s %5s %5s %4s %6s %5s %5s %8s %6s %7s %9s %5s %10s  %s\n", "level", "group", "cells",
         "high", "arrows", "pairs", "steps", "result", "nodes", "ms", "decisions", "traps",
         "difficulty", "solution");
  int faults = 0;
  double total_ms = 0;
  for (std::size_t i = 0; i < boards.size(); i++) {
    const board_t& b = boards[i];
    level_facts f = level_facts_of(b);
    auto t0 = std::chrono::steady_clock::now();
    solve_result r = solve_board(b, budget);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    total_ms += ms;
    const char* result = r.status == solve_found ? "solvable" : r.status == solve_none ? "none" : "unknown";
    if (r.status != solve_found) faults++;
    std::string path = r.solution;
    if (i < stored.size() && !stored[i].empty()) {
      std::string why;
      if (replay_solution(b, stored[i], &why)) {
        path = stored[i];
      } else {
        printf("level %zu: the stored solution fails: %s\n", i + 1, why.c_str());
        faults++;
      }
    }
    level_measure m;
    if (!path.empty()) m = measure_level(b, path);
    printf("%5zu %5d %5d %4d %6d %5d %5d %8s %6ld %7.1f %9d %5d %10.1f  %s\n", i + 1,
           level_group(static_cast<int>(i) + 1), f.cells, f.highest, f.arrows, f.teleport_pairs,
           f.steps, result, r.nodes, ms, m.decisions, m.traps, m.difficulty, r.solution.c_str());
  }
  printf("solved %zu of %zu levels in %.0f ms\n", boards.size() - static_cast<std::size_t>(faults),
         boards.size(), total_ms);
  return faults == 0 ? 0 : 1;
}
