// The level store read from level.txt, the game's board and its set-up at
// the start of a level.
#include "game/levels.h"

#include <vector>

#include "assets_table.h"
#include "core/state.h"

int levels[level_count][board_size][board_size];
board_t board;
cell_pos marker_cell;

int decode_levels(const unsigned char* data, std::size_t size,
                  int store[level_count][board_size][board_size], const char* name) {
  int messages = 0;
  if (size < static_cast<std::size_t>(level_file_size)) {
    fprintf(stderr, "%s: %zu bytes where %d are expected; the missing cells are empty\n", name,
            size, level_file_size);
    messages++;
  }
  for (int l = 0; l < level_count; l++) {
    for (int y = 0; y < board_size; y++)
      for (int x = 0; x < board_size; x++) {
        std::size_t at = static_cast<std::size_t>(l) * level_bytes + y * board_size + x;
        int code = at < size ? data[at] : 0;
        if (code > cell_teleport_last) {
          fprintf(stderr, "%s: level %d, cell (%d, %d) holds code %d; read as empty\n", name,
                  l + 1, x, y, code);
          messages++;
          code = 0;
        }
        store[l][x][y] = code;
      }
    char why[80];
    board_t b = level_board(store, l + 1);
    if (l * level_bytes < static_cast<int>(size) && !check_board(b, why, sizeof why)) {
      fprintf(stderr, "%s: level %d: %s\n", name, l + 1, why);
      messages++;
    }
  }
  return messages;
}

void read_levels(FILE* f) {
  std::vector<unsigned char> data(level_file_size);
  std::size_t got = fread(data.data(), 1, data.size(), f);
  const char* name = file_path.empty() ? asset::levels : file_path.c_str();
  decode_levels(data.data(), got, levels, name);
}

board_t level_board(const int store[level_count][board_size][board_size], int number) {
  board_t b;
  if (number < 1 || number > level_count) return b;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) b.cells[x][y] = store[number - 1][x][y];
  return b;
}

void setup_board() {
  board = level_board(levels, level);
  int sx = 0, sy = 0;
  if (!find_start(board, &sx, &sy)) return;  // no start: the marker keeps its place
  marker_cell = {sx, sy};
}
