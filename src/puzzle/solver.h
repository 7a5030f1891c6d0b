// The level solver: a memoised depth-first search over the game's own rules
// (puzzle/rules.h) with pruning, and the difficulty measure built on it.
#pragma once
#include <memory>
#include <string>

#include "puzzle/rules.h"

enum solve_status { solve_found, solve_none, solve_gave_up };

struct solve_result {
  solve_status status = solve_gave_up;
  std::string solution;  // one letter per step: R, L, D, U
  long nodes = 0;        // positions searched
};

// Searches for a sequence of steps that completes the level on `b` from its
// start cell, visiting at most `node_budget` positions. solve_none is a proof
// that no sequence exists; solve_gave_up means the budget ran out (or the
// board has no start cell: then the status is solve_none).
solve_result solve_board(const board_t& b, long node_budget = 4000000);
// The same from any position: the marker on (x, y).
solve_result solve_from(const board_t& b, int x, int y, long node_budget = 4000000);

// The same search run a piece at a time, for a caller that spreads it over
// frames. Its slices are at most `slice_nodes` positions long and always run
// whole, so the result depends only on the position and the budget, never on
// how the work was split between calls. A new start keeps the positions the
// earlier searches of this object proved lost.
class stepwise_solver {
 public:
  static constexpr long slice_nodes = 100;

  stepwise_solver();
  ~stepwise_solver();
  stepwise_solver(const stepwise_solver&) = delete;
  stepwise_solver& operator=(const stepwise_solver&) = delete;

  void start(const board_t& b, int x, int y, long node_budget);
  // Searches on until about `nodes` more positions are spent (one slice
  // more at most) or the search has finished; true once it has.
  bool run(long nodes);
  bool finished() const;
  // The answer once finished; `nodes` counts the positions spent so far.
  const solve_result& result() const;

 private:
  struct search_state;
  std::unique_ptr<search_state> s_;
};

// Plays `solution` on `b` from its start cell through the rules. Returns true
// when every step is allowed and the last one completes the level; otherwise
// writes the reason into `why` (when given).
bool replay_solution(const board_t& b, const std::string& solution, std::string* why = nullptr);

// How hard a level is for a player who follows `solution`, measured at every
// position along it:
//   choices   positions where more than one step is allowed;
//   decisions positions where at least one allowed step loses the level;
//   traps     all such losing steps together;
//   difficulty the sum over traps of 1 + log2(positions reachable after the
//             losing step), each capped at `branch_cap` positions: a step
//             that is stuck at once weighs 1, a step that lets the player
//             wander through a thousand positions before the loss shows
//             weighs about 11;
//   unresolved other steps the solver could neither win nor refute within
//             `alt_budget` positions; they are counted as traps.
struct level_measure {
  int steps = 0;
  int choices = 0;
  int decisions = 0;
  int traps = 0;
  double difficulty = 0;
  int unresolved = 0;
  long nodes = 0;  // positions the measure searched
};
level_measure measure_level(const board_t& b, const std::string& solution,
                            long branch_cap = 4096, long alt_budget = 200000);

// Facts about a level's cells: live cells, the highest number, arrows and
// teleport pairs, and the number of steps every solution takes.
struct level_facts {
  int cells = 0;
  int highest = 0;
  int arrows = 0;
  int teleport_pairs = 0;
  int steps = 0;
};
level_facts level_facts_of(const board_t& b);
