// The states a level has been through, as the play records them: the
// starting state first, each step's result after it, and the position of the
// current one. Undo moves the position back; a new step drops the states
// after the position before it is added, so going forward again (redo) or
// writing the list out and reading it back (a resumed game) need nothing more.
#pragma once
#include <vector>

#include "puzzle/level_file.h"

// The board and the marker's cell between two steps.
struct play_state {
  board_t board;
  cell_pos marker;
};

struct play_history {
  // Never empty: states[0] is the level's starting state.
  std::vector<play_state> states{play_state{}};
  int position = 0;  // index of the current state in `states`

  // Forgets every state and starts again from `first`.
  void start(const play_state& first);
  const play_state& current() const { return states[position]; }
  // Steps taken from the start to the current state.
  int steps() const { return position; }
  bool can_undo() const { return position > 0; }
  // The state before the current one becomes current; nothing at the start.
  void undo();
  // `next` becomes current, after the current state; the states that lay
  // after the current one are dropped.
  void push(const play_state& next);
};
