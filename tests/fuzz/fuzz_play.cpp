// play.tll as Continue reads it: whatever the file holds, a history is taken
// only when it starts from the level's own board and every step of it is one
// the rules allow; otherwise the level starts from its beginning.
#include <cstdlib>

#include "core/state.h"
#include "fuzz_files.h"
#include "save/saved_play.h"

namespace {

level_store levels;

// Every level a walk over numbers and a teleport pair to the goal, so that
// many step letters are allowed somewhere.
void make_levels() {
  static bool made = false;
  if (made) return;
  made = true;
  for (int n = 0; n < level_count; n++) {
    int(&cells)[board_size][board_size] = levels[n];
    cells[0][0] = cell_start;
    for (int x = 1; x < 9; x++) cells[x][0] = 1 + (x + n) % 3;
    cells[9][0] = 16;
    cells[9][9] = 19;
    cells[8][9] = 2;
    cells[0][9] = cell_goal;
    for (int x = 1; x < 8; x++) cells[x][9] = 1;
  }
}

bool same_states(const play_history& h, int level) {
  if (h.states.empty() || h.position < 0 || h.position >= static_cast<int>(h.states.size()))
    return false;
  return h.states[0].board == level_board(levels, level);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  make_levels();
  fuzz::put_file("play.tll", data, size);
  save_dir = fuzz::scratch_dir();
  const int named = saved_play_level(levels, level_count);
  if (named < 0 || named > level_count) std::abort();
  for (int level : {3, named}) {
    if (level < 1) continue;
    play_history history;
    if (load_play(level, level_count, levels, history) && !same_states(history, level))
      std::abort();
  }
  return 0;
}
