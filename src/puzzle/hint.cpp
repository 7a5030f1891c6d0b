// The hint's search: first the current state; when it is lost, the states
// before it, latest first, each with what the searches before proved lost.
#include "puzzle/hint.h"

void hint_search::start(const play_history& history, long node_budget) {
  states_.assign(history.states.begin(), history.states.begin() + history.position + 1);
  budget_ = node_budget;
  spent_ = 0;
  solver_ = std::make_unique<stepwise_solver>();  // nothing learnt from another position
  answer_ = {hint_kind::thinking, 0, -1};
  search_state(history.position);
}

hint_search::hint_search(const hint_search& o)
    : states_(o.states_), budget_(o.budget_), answer_(o.answer_) {
  if (answer_.kind == hint_kind::thinking) search_state(static_cast<int>(states_.size()) - 1);
}

hint_search& hint_search::operator=(const hint_search& o) {
  if (this != &o) *this = hint_search(o);
  return *this;
}

void hint_search::search_state(int index) {
  target_ = index;
  const play_state& s = states_[static_cast<std::size_t>(index)];
  solver_->start(s.board, s.marker.x, s.marker.y, budget_ - spent_);
}

bool hint_search::run(long nodes) {
  const long stop_at = this->nodes() + nodes;
  while (answer_.kind == hint_kind::thinking && this->nodes() < stop_at) {
    if (!solver_->run(stop_at - this->nodes())) continue;
    const solve_result r = solver_->result();
    const int current = static_cast<int>(states_.size()) - 1;
    if (r.status == solve_found) {
      if (target_ == current) {
        answer_.kind = hint_kind::step;
        answer_.dir = r.solution.empty() ? 0 : dir_from_letter(r.solution[0]);
      } else {
        answer_.kind = hint_kind::no_way;
        answer_.undos = current - target_;
      }
    } else if (r.status == solve_gave_up) {
      answer_.kind = target_ == current ? hint_kind::cannot_tell : hint_kind::no_way;
    } else if (target_ == 0 || spent_ + r.nodes >= budget_) {
      answer_.kind = hint_kind::no_way;  // no kept state can be won, or no budget to look
    } else {
      spent_ += r.nodes;
      search_state(target_ - 1);
      continue;
    }
    spent_ += r.nodes;
    solver_ = std::make_unique<stepwise_solver>();
  }
  return answer_.kind != hint_kind::thinking;
}
