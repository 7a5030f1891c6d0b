// The puzzle rules as pure functions over a board value: no SDL, no globals.
#pragma once

// Cell codes.
enum cell_code {
  cell_empty = 0,
  cell_right = 10,
  cell_up = 11,
  cell_left = 12,
  cell_down = 13,
  cell_start = 14,
  cell_goal = 15,
  cell_teleport_first = 16,
  cell_teleport_last = 21,
};

constexpr int board_size = 10;

// 11 x 11 cells addressed [x][y]; column 10 and row 10 are a zero border.
struct board_t {
  int cells[board_size + 1][board_size + 1] = {};
  int* operator[](int x) { return cells[x]; }
  const int* operator[](int x) const { return cells[x]; }
  // Bounds-safe read: 0 outside the 10 x 10 playing area.
  int at(int x, int y) const {
    return (x < 0 || y < 0 || x >= board_size || y >= board_size) ? 0 : cells[x][y];
  }
};
