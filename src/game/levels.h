// Reading the level file into a level store, and the start of a level in play.
#pragma once
#include <cstdio>

#include "core/level_in_play.h"
#include "puzzle/level_file.h"

// Reads the 80 levels from an open level file into `store` and checks them;
// faults are reported on standard error under `name` (see decode_levels).
void read_levels(FILE* f, const char* name, level_store& store);
// Starts the history of `play` from level play.number of `store`, the marker
// on the start cell: afresh, or after the current state when `keep_history`; a level number outside 1..80 gives an empty
// board, and a board without a start leaves the marker where it was.
void setup_board(level_in_play& play, const level_store& store, bool keep_history = false);
