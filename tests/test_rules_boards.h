// Small boards written as rows of level-set characters (S start, G goal,
// digits, > ^ < v arrows, A/a B/b C/c teleports, . empty) and steps on the
// test program's level in play, shared by the rule, undo and solver tests.
#pragma once
#include <initializer_list>
#include <string>

#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "puzzle/rules.h"
#include "gfx/assets.h"
#include "harness/harness.h"
#include "solver/levelset.h"

// The rows, top row first, placed at the board's top-left corner.
inline board_t board_of(std::initializer_list<const char*> rows) {
  board_t b;
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; row[x] && x < board_size; x++) {
      int code = code_of_char(row[x]);
      b.cells[x][y] = code < 0 ? 0 : code;
    }
    y++;
  }
  return b;
}

// The whole board as ten rows of characters, for readable failures.
inline std::string text_of(const board_t& b) {
  std::string t;
  for (int y = 0; y <= board_size; y++) {
    for (int x = 0; x <= board_size; x++) t += char_of_code(b.cells[x][y]);
    t += '\n';
  }
  return t;
}

// The test program's level in play for steps: `b` as its only state with the
// marker on (mx, my), no step under way, at scale `s` with the board's corner
// at (x0, x0) pixels.
inline void set_game(const board_t& b, int mx, int my, int s = 1, int x0 = 0) {
  scale = s;
  fps = 20;
  board_x0 = board_y0 = x0;
  harness::play().history.start({b, {mx, my}});
  harness::play().step = {};
  harness::play().won = harness::play().stuck = 0;
}
// A step as the gameplay scene makes it: begin_step, then one step frame per
// frame until the step is over. Returns 1 when the step was taken, 0 when the
// rules refused it.
inline int game_step(int dir) {
  if (!begin_step(harness::play(), dir)) return 0;
  for (int i = 0; i < 100 && harness::play().step.dir != 0; i++) advance_step(harness::play());
  return 1;
}
