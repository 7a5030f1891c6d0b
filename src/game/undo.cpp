// The undo stack of the game's steps: each entry restores the board and the
// marker exactly as they were before its step.
#include "game/undo.h"

#include <vector>

int undo_top;

namespace {

struct undo_entry {
  int cell, x, y;       // the cell the step left, as it was
  cell_pos marker;      // the marker's cell before the step
  int entered, tx, ty;  // the cell the step entered, as it was
};

std::vector<undo_entry> stack;

void restore(int x, int y, int value) {
  if (on_board(x, y)) board[x][y] = value;
}

}  // namespace

void undo_push(int cell, int x, int y, cell_pos marker, int tx, int ty, int entered) {
  stack.push_back({cell, x, y, marker, entered, tx, ty});
  undo_top = static_cast<int>(stack.size());
}

void undo() {
  if (stack.empty()) return;
  undo_entry e = stack.back();
  stack.pop_back();
  undo_top = static_cast<int>(stack.size());
  put_marker(e.marker.x, e.marker.y);
  restore(e.tx, e.ty, e.entered);
  restore(e.x, e.y, e.cell);
}

void undo_clear() {
  stack.clear();
  undo_top = 0;
}
