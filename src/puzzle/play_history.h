// The states a level has been through, as the play records them: the
// starting state first, each step's result after it, and the position of the
// current one. Undo moves the position back; a new step drops the states
// after the position before it is added; redo moves the position forward
// again. A restart the player may take back adds the level's starting state
// after the current one. The list holds at most `max_states` states: beyond
// that the oldest are forgotten.
#pragma once
#include <vector>

#include "puzzle/level_file.h"

// The board and the marker's cell between two steps.
struct play_state {
  board_t board;
  cell_pos marker;
};

struct play_history {
  // A level leaves each cell at most nine times, 900 steps at most on the
  // 10 x 10 board: this holds a whole level with four restarts (about 1.6 MB).
  static constexpr int max_states = 4096;

  // Never empty: states[0] is the level's starting state, or the oldest
  // state kept.
  std::vector<play_state> states{play_state{}};
  int position = 0;  // index of the current state in `states`
  // Counts the changes of the list or the position, so that whoever keeps a
  // copy (the saved game) can tell that there was one.
  unsigned revision = 0;

  // Forgets every state and starts again from `first`.
  void start(const play_state& first);
  const play_state& current() const { return states[position]; }
  // Steps taken from the start to the current state.
  int steps() const { return position; }
  bool can_undo() const { return position > 0; }
  // The state before the current one becomes current; nothing at the start.
  void undo();
  bool can_redo() const { return position + 1 < static_cast<int>(states.size()); }
  // The state after the current one becomes current; nothing at the end.
  void redo();
  // `next` becomes current, after the current state; the states that lay
  // after the current one are dropped, and the oldest one when the list is full.
  void push(const play_state& next);
};
