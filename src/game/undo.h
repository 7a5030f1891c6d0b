// The undo stack: one entry per step made; it grows as needed, so any level
// can be taken back to its start.
#pragma once

#include "game/levels.h"

extern int undo_top;  // number of entries; read only (undo_clear empties the stack)

// Records a step about to be made: the cell it leaves (`cell` at (x, y)), the
// marker's cell, and the cell it enters (`entered` at (tx, ty)), so that a
// teleport consumed by the step is given back on undo.
void undo_push(int cell, int x, int y, cell_pos marker, int tx = -1, int ty = -1,
               int entered = 0);
// Pops the latest entry and restores the board cells and the marker; does
// nothing on an empty stack.
void undo();
void undo_clear();
