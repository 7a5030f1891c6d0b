// The level store read from level.txt and the start of a level in play.
#pragma once
#include <cstdio>

#include "core/level_in_play.h"
#include "puzzle/level_file.h"

extern level_store levels;

// Reads the 80 levels from an open level file and checks them; faults are
// reported on standard error under the name in `file_path` (see decode_levels).
void read_levels(FILE* f);
// Starts the history of `play` from level `level`'s board with the marker on
// the start cell: afresh, or after the current state when `keep_history`; a level number outside 1..80 gives an empty board, and a
// board without a start leaves the marker where it was.
void setup_board(level_in_play& play, bool keep_history = false);
