// The readable level set: one 10 x 10 grid of characters per level with its
// stored solution, and its conversion into the 8000-byte level file.
#pragma once
#include <string>
#include <vector>

#include "puzzle/rules.h"

// Characters of the grid:
//   .  empty            1-9  numbered cell
//   >  arrow right      ^  arrow up      <  arrow left     v  arrow down
//   S  start            G  goal
//   A and a, B and b, C and c: the teleport pairs 16/19, 17/20, 18/21
struct level_record {
  int number = 0;                          // 1..80, in file order
  int cells[board_size][board_size] = {};  // cell codes, [x][y]
  std::string solution;                    // R, L, D, U; may be empty
  board_t board() const;                   // the cells as a board with its zero border
};

// Cell code of a grid character, or -1 for a character outside the legend.
int code_of_char(char c);
// Grid character of a cell code, or '?' for a code outside 0..21.
char char_of_code(int code);

// Parses the text of a level set. Returns false with "line N: fault" in
// `error` on the first malformed line; `out` then holds the levels read so far.
bool parse_level_set(const std::string& text, std::vector<level_record>* out, std::string* error);
// Reads the level set file at `path`; false with a message when it cannot be
// read or parsed.
bool read_level_set(const std::string& path, std::vector<level_record>* out, std::string* error);
// Path of the game's level set in the source tree (content/levels/levels.txt).
std::string level_set_path();
// The level set as text, in the format parse_level_set reads; `notes` (when
// given, one per level) are written as a comment line above each level.
std::string format_level_set(const std::vector<level_record>& levels,
                             const std::vector<std::string>* notes = nullptr);
// The 8000 bytes of level.txt: level, then row, then column, one byte per cell;
// levels beyond the set are empty.
std::string encode_level_file(const std::vector<level_record>& levels);
