// The level store read from level.txt, the current board and its set-up.
#pragma once
#include <cstdio>

#include "puzzle/level_file.h"

extern level_store levels;
extern board_t board;  // the game's board, [x][y] with a zero border

// The marker's cell, kept beside the board; during a step the marker is drawn
// walking from it to the next cell (moves.h).
extern cell_pos marker_cell;

// Reads the 80 levels from an open level file and checks them; faults are
// reported on standard error under the name in `file_path` (see decode_levels).
void read_levels(FILE* f);
// Copies level `level` into `board` and puts the marker on its start cell; a
// level number outside 1..80 leaves the board empty and the marker where it was.
void setup_board();
