// The undo stack: one entry per step made; it grows as needed.
#pragma once

extern int undo_top;  // number of entries

void undo_push(int cell, int x, int y, int px, int py);
void undo();          // pops and restores the latest step
void undo_clear();
