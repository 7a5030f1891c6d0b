// Headless play on the play media: a fresh game with chosen levels, and
// running frames until a condition holds.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/play_media.h"

namespace harness {

// A fresh game directory holding the play media for `device` and `levels`
// (level_bytes each), then the game's own start-up.
inline void start_play_game(const play_device& device, const std::vector<std::string>& levels,
                            const play_options& options = play_options()) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // the mixer opens without a sound card
  make_game_dir();
  write_play_media("media", device, options);
  write_levels("media", levels);
  start_game();
}

// Runs frames until `done()` holds, at most `limit` frames. Returns the number
// of frames run, or -1 when `done()` never held.
template <class Done>
int run_until(Done done, int limit) {
  for (int i = 0; i < limit; i++) {
    if (done()) return i;
    run_frames(1);
  }
  return done() ? limit : -1;
}

}  // namespace harness
