// The game as one value: what the scenes share from frame to frame. The
// program's top owns the one instance and hands it to every scene's entry
// and frame (program/scenes.h); a test makes its own.
#pragma once
#include <cstddef>

#include "core/level_in_play.h"
#include "core/level_progress.h"

// The history as it was last written to the save folder: its position and
// number of states.
struct written_history {
  int position = -1;
  std::size_t count = 0;
};

struct game_state {
  level_in_play play;  // the level being played, or the last one played
  level_progress progress;  // the highest level reached (never goes down), the levels solved
  bool level_chosen = false;  // Left or Right has chosen Continue's level in this menu
  bool continuing = false;  // the play scene is entered by Continue: resume the saved history
  written_history written;  // what the play scene last saved of `play`
};
