// tess_levelgen: generates candidate levels for the level set. Every
// candidate's planned walk is replayed, the solver must prove the level within
// its budget, and the candidate is printed in the level-set format with its
// measures on a comment line, best (highest difficulty) last.
//   tess_levelgen [--seed N] [--count N] [--tries N] [--box WxH] [--cells N]
//                 [--extra N] [--max V] [--arrows N] [--teleports N] [--hubs N]
//                 [--straight W]
//                 [--budget NODES] [--measure 0|1]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "levels/generator.h"
#include "solver/levelset.h"
#include "solver/solver.h"

namespace {

struct scored {
  gen_candidate c;
  level_measure m;
  level_facts f;
  long solve_nodes;
};

}  // namespace

int main(int argc, char** argv) {
  gen_params p;
  unsigned seed = 1;
  int count = 10, tries = 2000;
  long budget = 400000;
  bool measure = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    const char* k = argv[i];
    const char* v = argv[i + 1];
    if (!strcmp(k, "--seed")) seed = static_cast<unsigned>(atol(v));
    else if (!strcmp(k, "--count")) count = atoi(v);
    else if (!strcmp(k, "--tries")) tries = atoi(v);
    else if (!strcmp(k, "--box")) sscanf(v, "%dx%d", &p.box_w, &p.box_h);
    else if (!strcmp(k, "--cells")) p.cells = atoi(v);
    else if (!strcmp(k, "--extra")) p.extra = atoi(v);
    else if (!strcmp(k, "--max")) p.max_value = atoi(v);
    else if (!strcmp(k, "--arrows")) p.arrows = atoi(v);
    else if (!strcmp(k, "--teleports")) p.teleports = atoi(v);
    else if (!strcmp(k, "--hubs")) p.hubs = atoi(v);
    else if (!strcmp(k, "--straight")) p.straight = atof(v);
    else if (!strcmp(k, "--budget")) budget = atol(v);
    else if (!strcmp(k, "--measure")) measure = atoi(v) != 0;
    else {
      fprintf(stderr, "tess_levelgen: unknown option %s\n", k);
      return 2;
    }
  }
  std::mt19937 rng(seed);
  std::vector<scored> found;
  int walks = 0, proven = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int t = 0; t < tries && static_cast<int>(found.size()) < count; t++) {
    gen_candidate c;
    if (!generate_candidate(p, rng, &c)) continue;
    walks++;
    std::string why;
    if (!replay_solution(c.board, c.plan, &why)) {
      fprintf(stderr, "tess_levelgen: plan fails: %s\n", why.c_str());
      return 1;
    }
    solve_result r = solve_board(c.board, budget);
    if (r.status != solve_found) continue;
    proven++;
    found.push_back({c, measure ? measure_level(c.board, c.plan) : level_measure{},
                     level_facts_of(c.board), r.nodes});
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
    char note[200];
    snprintf(note, sizeof note,
             "cells %d high %d arrows %d pairs %d steps %d choices %d decisions %d traps %d "
             "difficulty %.1f solver %ld",
             s.f.cells, s.f.highest, s.f.arrows, s.f.teleport_pairs, s.f.steps, s.m.choices,
             s.m.decisions, s.m.traps, s.m.difficulty, s.solve_nodes);
    notes.push_back(note);
  }
  fputs(format_level_set(records, &notes).c_str(), stdout);
  fprintf(stderr, "tess_levelgen: %d walks, %d proven, %zu kept in %.2f s (%.1f ms per kept level)\n",
          walks, proven, found.size(), secs, found.empty() ? 0.0 : 1000 * secs / found.size());
  return 0;
}
