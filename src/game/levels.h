// The level store (80 levels of 10 x 10 cell codes), the current board and
// its set-up, and the level groups.
#pragma once
#include <cstddef>
#include <cstdio>

#include "game/rules.h"

constexpr int level_count = 80;
constexpr int level_bytes = 100;
constexpr int level_file_size = 8000;

extern int levels[level_count][board_size][board_size];  // [level - 1][x][y]
extern board_t board;  // the game's board, [x][y] with a zero border

// A cell of the board: column x, row y.
struct cell_pos {
  int x = 0, y = 0;
};
// The marker's cell, kept beside the board; during a step the marker is drawn
// walking from it to the next cell (moves.h).
extern cell_pos marker_cell;

// Reads the 80 levels from an open level file and checks them; faults are
// reported on standard error under the name in `file_path` (see decode_levels).
void read_levels(FILE* f);
// Decodes the bytes of a level file (level, then row, then column) into
// `store`. Bytes missing at the end read as 0 with one message naming the file
// and its size; a code above 21 reads as 0 with one message naming the level
// and cell; a level without exactly one start and one goal, or with a teleport
// lacking its partner, gets one message. Returns the number of messages.
int decode_levels(const unsigned char* data, std::size_t size,
                  int store[level_count][board_size][board_size], const char* name);
// Level `number` (1..80) of `store` as a board with its zero border; an empty
// board for any other number.
board_t level_board(const int store[level_count][board_size][board_size], int number);
// Copies level `level` into `board` and puts the marker on its start cell; a
// level number outside 1..80 leaves the board empty and the marker where it was.
void setup_board();
// Level group 1..8 of level number n.
inline int level_group(int n) { return (n - 1) / 10 + 1; }
