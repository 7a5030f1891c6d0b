// The level file: 80 levels of 10 x 10 cell codes, one byte a cell (level,
// then row, then column), decoded and checked into a level store.
#pragma once
#include <cstddef>

#include "puzzle/rules.h"

constexpr int level_count = 80;
constexpr int level_bytes = 100;
constexpr int level_file_size = 8000;

// The decoded levels, [level - 1][x][y].
using level_store = int[level_count][board_size][board_size];

// A cell of the board: column x, row y.
struct cell_pos {
  int x = 0, y = 0;
};

// Decodes the bytes of a level file (level, then row, then column) into
// `store`. Bytes missing at the end read as 0 with one message naming the file
// and its size; a code above 21 reads as 0 with one message naming the level
// and cell; a level without exactly one start and one goal, or with a teleport
// lacking its partner, gets one message. Returns the number of messages.
int decode_levels(const unsigned char* data, std::size_t size, level_store& store,
                  const char* name);
// Level `number` (1..80) of `store` as a board with its zero border; an empty
// board for any other number.
board_t level_board(const level_store& store, int number);
// Level group 1..8 of level number n.
inline int level_group(int n) { return (n - 1) / 10 + 1; }
