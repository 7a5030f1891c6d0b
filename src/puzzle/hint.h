// A hint from the current state of a level in play: the direction of the
// next step of a winning sequence, or, when none is left, how many undos
// bring back a state that can still be won. The search is the solver's,
// run a piece at a time so that a caller can spread it over frames; the same
// states and budget always give the same answer, however the work is split.
#pragma once
#include <vector>

#include "puzzle/play_history.h"
#include "puzzle/solver.h"

enum class hint_kind {
  none,         // no hint asked for
  thinking,     // the search is under way
  step,         // `dir` is the next step of a win
  no_way,       // no win from here; `undos` back to a state that can be won
  cannot_tell,  // the budget ran out before the search decided
};

struct hint_answer {
  hint_kind kind = hint_kind::none;
  int dir = 0;     // with step: dir_right .. dir_up
  int undos = -1;  // with no_way: the fewest undos to a state that can be won;
                   // -1 when no kept state can be, or the budget ran out first
};

class hint_search {
 public:
  hint_search() = default;
  // A copy has the same answer; a search under way starts again in the copy
  // (and comes to the same answer).
  hint_search(const hint_search& o);
  hint_search& operator=(const hint_search& o);
  hint_search(hint_search&&) = default;
  hint_search& operator=(hint_search&&) = default;

  // Starts a search from the current state of `history`, spending at most
  // `node_budget` positions in all (the undo count's searches included).
  void start(const play_history& history, long node_budget);
  // Searches on for about `nodes` more positions; true once answered.
  bool run(long nodes);
  const hint_answer& answer() const { return answer_; }
  // Positions searched so far.
  long nodes() const { return spent_ + solver_->result().nodes; }
  void clear() { answer_ = {}; }

 private:
  std::vector<play_state> states_;  // the states up to the current one
  int target_ = 0;                  // the state being searched
  long budget_ = 0, spent_ = 0;     // spent_: by the finished searches
  std::unique_ptr<stepwise_solver> solver_ = std::make_unique<stepwise_solver>();
  hint_answer answer_;

  void search_state(int index);
};
