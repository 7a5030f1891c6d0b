// Decoding and checking the level file's bytes.
#include "puzzle/level_file.h"

#include <cstdio>

int decode_levels(const unsigned char* data, std::size_t size, level_store& store,
                  const char* name) {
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

board_t level_board(const level_store& store, int number) {
  board_t b;
  if (number < 1 || number > level_count) return b;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) b.cells[x][y] = store[number - 1][x][y];
  return b;
}
