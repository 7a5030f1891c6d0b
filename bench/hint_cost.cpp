// What a hint costs, for bench/hint_cost.sh: the game's hint search (as the
// play scene runs it, a frame's share of positions at a time) at every
// position along every level's stored solution and at each allowed step off
// it, with the history that leads there. Prints one line per position
//   <level> <step> <off> <answer> <positions searched> <microseconds>
// (off: the letter of the step off the solution, or "-" on it), then a
// summary. With --plain, each position is searched by solve_from alone (the
// solver as it was before the hint: no slices, no undo count). hint_one is the function bench/hint_cost.sh counts the
// instructions of, one passage per position.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "puzzle/hint.h"
#include "puzzle/solver.h"
#include "solver/levelset.h"

namespace {

struct sample {
  int level, step;
  char off;
  hint_answer answer;
  long nodes;
  double micros;
};

const char* kind_name(hint_kind k) {
  switch (k) {
    case hint_kind::step: return "step";
    case hint_kind::no_way: return "no_way";
    case hint_kind::cannot_tell: return "cannot_tell";
    default: return "none";
  }
}

}  // namespace

bool plain_solver = false;  // --plain: the solver's own search of the position, in one piece

// One whole hint, spread as the game spreads it.
__attribute__((noinline)) hint_answer hint_one(const play_history& h, long budget, long per_frame,
                                               long* nodes) {
  if (plain_solver) {
    const play_state& c = h.current();
    const solve_result r = solve_from(c.board, c.marker.x, c.marker.y, budget);
    *nodes = r.nodes;
    hint_answer a;
    a.kind = r.status == solve_found ? hint_kind::step
             : r.status == solve_none ? hint_kind::no_way : hint_kind::cannot_tell;
    return a;
  }
  hint_search s;
  s.start(h, budget);
  while (!s.run(per_frame)) {
  }
  *nodes = s.nodes();
  return s.answer();
}

int main(int argc, char** argv) {
  long budget = 4000000, per_frame = 2000;
  int only_level = 0;
  for (int i = 1; i < argc; i++)
    if (!strcmp(argv[i], "--plain")) plain_solver = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!strcmp(argv[i], "--budget")) budget = atol(argv[i + 1]);
    if (!strcmp(argv[i], "--frame")) per_frame = atol(argv[i + 1]);
    if (!strcmp(argv[i], "--level")) only_level = atoi(argv[i + 1]);
  }
  std::vector<level_record> set;
  std::string error;
  if (!read_level_set(level_set_path(), &set, &error)) {
    fprintf(stderr, "hint_cost: %s\n", error.c_str());
    return 1;
  }
  std::vector<sample> samples;
  auto measure = [&](const play_history& h, int level, int step, char off) {
    long nodes = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const hint_answer a = hint_one(h, budget, per_frame, &nodes);
    const auto t1 = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
    samples.push_back({level, step, off, a, nodes, us});
    printf("%d %d %c %s %ld %.1f\n", level, step, off, kind_name(a.kind), nodes, us);
  };
  for (const level_record& rec : set) {
    if (only_level && rec.number != only_level) continue;
    play_state s{rec.board(), {0, 0}};
    find_start(s.board, &s.marker.x, &s.marker.y);
    play_history h;
    h.start(s);
    for (std::size_t i = 0; i < rec.solution.size(); i++) {
      const int step = static_cast<int>(i);
      measure(h, rec.number, step, '-');
      const int taken = dir_from_letter(rec.solution[i]);
      for (int d = dir_right; d <= dir_up; d++) {
        if (d == taken || !move_allowed(h.current().board, h.current().marker.x, h.current().marker.y, d))
          continue;
        play_state off = h.current();
        apply_step(off.board, &off.marker.x, &off.marker.y, d);
        if (level_complete(off.board)) continue;
        play_history branch = h;
        branch.push(off);
        measure(branch, rec.number, step + 1, dir_letter(d));
      }
      play_state next = h.current();
      apply_step(next.board, &next.marker.x, &next.marker.y, taken);
      if (level_complete(next.board)) break;
      h.push(next);
    }
  }
  if (samples.empty()) return 1;
  std::vector<double> us;
  long decided = 0;
  const sample* worst = &samples[0];
  for (const sample& s : samples) {
    us.push_back(s.micros);
    if (s.answer.kind == hint_kind::step || s.answer.kind == hint_kind::no_way) decided++;
    if (s.nodes > worst->nodes) worst = &s;
  }
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
  printf("summary: %zu positions, %ld decided (%.2f %%), median %.3f ms, p99 %.3f ms, p99.9 %.3f ms, "
         "worst %.3f ms; most positions %ld at level %d step %d off %c (%s)\n",
         samples.size(), decided, 100.0 * decided / samples.size(), at(0.5) / 1000, at(0.99) / 1000,
         at(0.999) / 1000, us.back() / 1000, worst->nodes, worst->level, worst->step, worst->off,
         kind_name(worst->answer.kind));
  return 0;
}
