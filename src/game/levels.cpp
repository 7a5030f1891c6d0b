// Reading level.txt, and the starting state of a level.
#include "game/levels.h"

#include <vector>

void read_levels(FILE* f, const char* name, level_store& store) {
  std::vector<unsigned char> data(level_file_size);
  std::size_t got = fread(data.data(), 1, data.size(), f);
  decode_levels(data.data(), got, store, name);
}

void setup_board(level_in_play& play, const level_store& store, bool keep_history) {
  play_state first{level_board(store, play.number), play.marker()};
  int sx = 0, sy = 0;
  if (find_start(first.board, &sx, &sy)) first.marker = {sx, sy};
  if (keep_history)
    play.history.push(first);
  else
    play.history.start(first);
}
