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
  level_in_play play;
  play.number = load_cont(1, level_count);
  if (play.number < 1 || play.number > level_count) std::abort();
  static level_store levels;
  setup_board(play, levels);
  return 0;
}
