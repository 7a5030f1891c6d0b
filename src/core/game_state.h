// The game as one value: what the scenes share from frame to frame. The
// program's top owns the one instance and hands it to every scene's entry
// and frame (program/scenes.h); a test makes its own.
#pragma once
#include <cstddef>

#include "core/level_in_play.h"

// The history as it was last written to the save folder: its position and
// number of states.
struct written_history {
  int position = -1;
  std::size_t count = 0;
};

struct game_state {
  level_in_play play;  // the level being played, or the last one played
  int reached = 1;     // the highest level reached, 1..80; never goes down
  bool continuing = false;  // the play scene is entered by Continue: resume the saved history
  written_history written;  // what the play scene last saved of `play`
};
