// cont.tll as the game reads it at start-up: the level to play next is always
// one of the 80 levels.
#include <cstdlib>

#include "core/state.h"
#include "fuzz_files.h"
#include "game/levels.h"
#include "save/savegame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::put_file("cont.tll", data, size);
  save_dir = fuzz::scratch_dir();
  level = 1;
  level = load_cont(level, level_count);
  if (level < 1 || level > level_count) std::abort();
  level_in_play play;
  setup_board(play);
  return 0;
}
