// The level store (80 levels of 10 x 10 cell codes), the current board and
// its set-up, and the level groups.
#pragma once
#include <cstdio>

#include "game/rules.h"

constexpr int level_bytes = 100;
constexpr int level_file_size = 8000;

extern int levels[80][10][10];  // [level - 1][x][y]
extern board_t board;           // the game's board, [x][y] with a zero border

// Reads the 80 levels from an open level file; checks them as they are read.
void read_levels(FILE* f);
// Copies level `level` into `board` and puts the marker on its start cell.
void setup_board();
// Level group 1..8 of level number n.
inline int level_group(int n) { return (n - 1) / 10 + 1; }
