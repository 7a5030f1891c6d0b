// opt.tll as the game reads it at start-up, then the volumes it derives from
// the levels on every main-loop pass while the window is active.
#include "audio/audio.h"
#include "core/state.h"
#include "fuzz_files.h"
#include "save/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::put_file("opt.tll", data, size);
  save_dir = fuzz::scratch_dir();
  read_options();
  restore_volumes();
  return 0;
}
