// The undo stack of the game's steps: each entry restores the board and the
// marker exactly as they were before its step.
#include "game/undo.h"

#include <vector>

#include "game/levels.h"
#include "gfx/assets.h"

int undo_top;

namespace {

struct undo_entry {
  int cell, x, y;       // the cell the step left, as it was
  int px, py;           // marker position before the step, pixels
  int entered, tx, ty;  // the cell the step entered, as it was
};

std::vector<undo_entry> stack;

// The scene empties the stack by setting undo_top to 0; follow any such change.
void sync() {
  if (undo_top < 0) undo_top = 0;
  if (static_cast<std::size_t>(undo_top) < stack.size())
    stack.resize(static_cast<std::size_t>(undo_top));
  undo_top = static_cast<int>(stack.size());
}

void restore(int x, int y, int value) {
  if (on_board(x, y)) board[x][y] = value;
}

}  // namespace

void undo_push(int cell, int x, int y, int px, int py, int tx, int ty, int entered) {
  sync();
  stack.push_back({cell, x, y, px, py, entered, tx, ty});
  undo_top = static_cast<int>(stack.size());
}

void undo() {
  sync();
  if (stack.empty()) return;
  undo_entry e = stack.back();
  stack.pop_back();
  undo_top = static_cast<int>(stack.size());
  img_marker.x = static_cast<float>(e.px);
  img_marker.y = static_cast<float>(e.py);
  restore(e.tx, e.ty, e.entered);
  restore(e.x, e.y, e.cell);
}

void undo_clear() {
  stack.clear();
  undo_top = 0;
}
