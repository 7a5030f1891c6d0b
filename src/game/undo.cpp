// The undo stack of the game's steps: each entry is the board and the
// marker's cell exactly as they were before its step.
#include "game/undo.h"

#include <vector>

int undo_top;

namespace {
std::vector<play_state> stack;
}  // namespace

void undo_push(const play_state& before) {
  stack.push_back(before);
  undo_top = static_cast<int>(stack.size());
}

void undo() {
  if (stack.empty()) return;
  board = stack.back().board;
  marker_cell = stack.back().marker;
  stack.pop_back();
  undo_top = static_cast<int>(stack.size());
}

void undo_clear() {
  stack.clear();
  undo_top = 0;
}
