// opt.tll as the game reads it at start-up, then the volumes it derives from
// the levels on every main-loop pass while the window is active.
#include <cstdlib>

#include "audio/audio.h"
#include "core/state.h"
#include "fuzz_files.h"
#include "save/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::put_file("opt.tll", data, size);
  save_dir = fuzz::scratch_dir();
  player_settings settings;
  read_options(settings);
  restore_volumes(settings);
  // Whatever the file holds, the mixer gets volumes in its range.
  if (music_volume < 0 || music_volume > 128 || sfx_volume < 0 || sfx_volume > 128) std::abort();
  return 0;
}
