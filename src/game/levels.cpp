// The level store read from level.txt, the game's board and its set-up at
// the start of a level.
#include "game/levels.h"

#include <vector>

#include "core/state.h"

level_store levels;
board_t board;
cell_pos marker_cell;

void read_levels(FILE* f) {
  std::vector<unsigned char> data(level_file_size);
  std::size_t got = fread(data.data(), 1, data.size(), f);
  const char* name = file_path.empty() ? "level.txt" : file_path.c_str();
  decode_levels(data.data(), got, levels, name);
}

void setup_board() {
  board = level_board(levels, level);
  int sx = 0, sy = 0;
  if (!find_start(board, &sx, &sy)) return;  // no start: the marker keeps its place
  marker_cell = {sx, sy};
}
