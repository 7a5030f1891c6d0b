// The level store read from level.txt, and the starting state of a level.
#include "game/levels.h"

#include <vector>

#include "assets_table.h"
#include "core/state.h"

level_store levels;

void read_levels(FILE* f) {
  std::vector<unsigned char> data(level_file_size);
  std::size_t got = fread(data.data(), 1, data.size(), f);
  const char* name = file_path.empty() ? asset::levels : file_path.c_str();
  decode_levels(data.data(), got, levels, name);
}

void setup_board(level_in_play& play, bool keep_history) {
  play_state first{level_board(levels, level), play.marker()};
  int sx = 0, sy = 0;
  if (find_start(first.board, &sx, &sy)) first.marker = {sx, sy};
  if (keep_history)
    play.history.push(first);
  else
    play.history.start(first);
}
