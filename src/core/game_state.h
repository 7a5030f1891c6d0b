// The game as one value: what the scenes share from frame to frame. The
// program's top owns the one instance and hands it to every scene's entry
// and frame (program/scenes.h); a test makes its own.
#pragma once
#include "core/level_in_play.h"
#include "puzzle/level_file.h"

struct game_state {
  level_store levels = {};  // the 80 levels as read from level.txt
  level_in_play play;       // the level being played, or the one to play next
  play_step play_at = play_step::intro_in;  // the play scene's step
};
