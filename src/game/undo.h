// The undo stack: one whole state of the play (the board and the marker's
// cell) per step taken, pushed as the step starts. It grows as needed, so any
// level can be taken back to its start.
#pragma once

#include "game/levels.h"

extern int undo_top;  // number of entries; read only (undo_clear empties the stack)

// The play as one step leaves it: the board and the marker's cell.
struct play_state {
  board_t board;
  cell_pos marker;
};

// Records the play as it stands before a step.
void undo_push(const play_state& before);
// Pops the latest entry into the game's board and marker's cell; does nothing
// on an empty stack.
void undo();
void undo_clear();
