// tess_levelgen: generates candidate levels for the level set. Every
// candidate's planned walk is replayed, the solver must prove the level within
// its budget, the difficulty is measured along the plan, and the candidates
// are printed in the level-set format, easiest first, each with a comment
// line of measures and of the seed and try that rebuild it.
//   tess_levelgen [--group G | walk options] [--seed S] [--tries N]
//                 [--only T] [--budget NODES]
//   walk options: --box WxH --shape 0..7 --cells N | --fill F --extra N --max V
//                 --arrows N --teleports N --hubs N --straight W
// With --group each try draws its parameters from the group's ranges; --only
// rebuilds the single candidate of try T.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "levels/generator.h"
#include "solver/levelset.h"
#include "puzzle/solver.h"

namespace {

struct scored {
  gen_candidate c;
  level_measure m;
  level_facts f;
  long solve_nodes;
  int try_no;
  double ms;  // time to prove and measure, milliseconds
};

// Each try has its own generator state, so any single candidate can be
// rebuilt from the seed and its try number.
std::mt19937 try_rng(unsigned seed, int try_no) {
  std::seed_seq seq{seed, static_cast<unsigned>(try_no), 0x7e55u};
  return std::mt19937(seq);
}

}  // namespace

int main(int argc, char** argv) {
  gen_params fixed;
  int group = 0, tries = 50, only = -1;
  unsigned seed = 1;
  long budget = 200000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const char* k = argv[i];
    const char* v = argv[i + 1];
    if (!strcmp(k, "--group")) group = atoi(v);
    else if (!strcmp(k, "--seed")) seed = static_cast<unsigned>(atol(v));
    else if (!strcmp(k, "--tries")) tries = atoi(v);
    else if (!strcmp(k, "--only")) only = atoi(v);
    else if (!strcmp(k, "--budget")) budget = atol(v);
    else if (!strcmp(k, "--box")) sscanf(v, "%dx%d", &fixed.box_w, &fixed.box_h);
    else if (!strcmp(k, "--shape")) fixed.shape = atoi(v);
    else if (!strcmp(k, "--cells")) fixed.cells = atoi(v);
    else if (!strcmp(k, "--fill")) fixed.fill = atof(v);
    else if (!strcmp(k, "--extra")) fixed.extra = atoi(v);
    else if (!strcmp(k, "--max")) fixed.max_value = atoi(v);
    else if (!strcmp(k, "--arrows")) fixed.arrows = atoi(v);
    else if (!strcmp(k, "--teleports")) fixed.teleports = atoi(v);
    else if (!strcmp(k, "--hubs")) fixed.hubs = atoi(v);
    else if (!strcmp(k, "--straight")) fixed.straight = atof(v);
    else {
      fprintf(stderr, "tess_levelgen: unknown option %s\n", k);
      return 2;
    }
  }
  std::vector<scored> found;
  int walks = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int t = only >= 0 ? only : 0; t < (only >= 0 ? only + 1 : tries); t++) {
    std::mt19937 rng = try_rng(seed, t);
    gen_params p = group > 0 ? group_preset(group, rng) : fixed;
    gen_candidate c;
    if (!generate_candidate(p, rng, &c)) continue;
    walks++;
    std::string why;
    if (!replay_solution(c.board, c.plan, &why)) {
      fprintf(stderr, "tess_levelgen: try %d: the plan fails: %s\n", t, why.c_str());
      return 1;
    }
    auto c0 = std::chrono::steady_clock::now();
    solve_result r = solve_board(c.board, budget);
    if (r.status != solve_found) continue;
    level_measure m = measure_level(c.board, c.plan);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - c0).count();
    found.push_back({c, m, level_facts_of(c.board), r.nodes, t, ms});
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::sort(found.begin(), found.end(),
            [](const scored& a, const scored& b) { return a.m.difficulty < b.m.difficulty; });
  std::vector<level_record> records;
  std::vector<std::string> notes;
  for (const scored& s : found) {
    level_record r;
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) r.cells[x][y] = s.c.board.cells[x][y];
    r.solution = s.c.plan;
    records.push_back(r);
    char note[240];
    snprintf(note, sizeof note,
             "seed %u try %d: cells %d high %d arrows %d pairs %d steps %d choices %d "
             "decisions %d traps %d unresolved %d difficulty %.1f solver %ld ms %.0f",
             seed, s.try_no, s.f.cells, s.f.highest, s.f.arrows, s.f.teleport_pairs, s.f.steps,
             s.m.choices, s.m.decisions, s.m.traps, s.m.unresolved, s.m.difficulty,
             s.solve_nodes, s.ms);
    notes.push_back(note);
  }
  fputs(format_level_set(records, &notes).c_str(), stdout);
  fprintf(stderr, "tess_levelgen: %d walks, %zu proven in %.2f s (%.1f ms per proven level)\n",
          walks, found.size(), secs, found.empty() ? 0.0 : 1000 * secs / found.size());
  return 0;
}
