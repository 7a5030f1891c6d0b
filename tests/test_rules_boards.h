// Small boards written as rows of level-set characters (S start, G goal,
// digits, > ^ < v arrows, A/a B/b C/c teleports, . empty), shared by the
// rule, undo and solver tests.
#pragma once
#include <initializer_list>
#include <string>

#include "game/rules.h"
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
