// The list of a level's states and the position of the current one.
#include "puzzle/play_history.h"

void play_history::start(const play_state& first) {
  states.assign(1, first);
  position = 0;
  revision++;
}

void play_history::undo() {
  if (!can_undo()) return;
  position--;
  revision++;
}

void play_history::redo() {
  if (!can_redo()) return;
  position++;
  revision++;
}

void play_history::push(const play_state& next) {
  states.resize(static_cast<std::size_t>(position) + 1);
  if (static_cast<int>(states.size()) >= max_states) {
    states.erase(states.begin());
    position--;
  }
  states.push_back(next);
  position++;
  revision++;
}
