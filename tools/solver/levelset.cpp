// Reading, writing and encoding the readable level set.
#include "solver/levelset.h"

#include <fstream>
#include <sstream>

namespace {

// Grid characters indexed by cell code 0..21.
constexpr char code_chars[] = ".123456789>^<vSGABCabc";
static_assert(sizeof code_chars == cell_teleport_last + 2, "one character per cell code");

constexpr const char* set_header =
    "# Tessarine levels: 80 boards in eight groups of ten.\n"
    "#\n"
    "# Each level is a line \"level N\", a line \"solution\" with the steps that\n"
    "# complete it (R right, L left, D down, U up), then ten rows of ten cells,\n"
    "# top row first. Cells:\n"
    "#   .  empty            1-9  numbered cell, left that many times\n"
    "#   >  arrow right      ^  arrow up      <  arrow left     v  arrow down\n"
    "#   S  start            G  goal\n"
    "#   A and a, B and b, C and c: teleport pairs\n"
    "# Lines starting with # are comments. The build turns this file into\n"
    "# level.txt, 100 bytes per level.\n";

std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

board_t level_record::board() const {
  board_t b;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) b.cells[x][y] = cells[x][y];
  return b;
}

int code_of_char(char c) {
  for (int code = 0; code <= cell_teleport_last; code++)
    if (code_chars[code] == c) return code;
  return -1;
}

char char_of_code(int code) {
  return code >= 0 && code <= cell_teleport_last ? code_chars[code] : '?';
}

bool parse_level_set(const std::string& text, std::vector<level_record>* out,
                     std::string* error) {
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  level_record* cur = nullptr;
  int rows = board_size;  // rows read for the current level
  auto fail = [&](const std::string& what) {
    if (error) *error = "line " + std::to_string(line_no) + ": " + what;
    return false;
  };
  while (std::getline(in, raw)) {
    line_no++;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line.compare(0, 6, "level ") == 0) {
      if (rows != board_size) return fail("level " + std::to_string(cur->number) + " has " +
                                          std::to_string(rows) + " rows, 10 expected");
      int n = 0;
      if (sscanf(line.c_str() + 6, "%d", &n) != 1 ||
          n != static_cast<int>(out->size()) + 1)
        return fail("expected \"level " + std::to_string(out->size() + 1) + "\"");
      out->emplace_back();
      cur = &out->back();
      cur->number = n;
      rows = 0;
      continue;
    }
    if (!cur) return fail("cells or solution before the first \"level\" line");
    if (line.compare(0, 8, "solution") == 0) {
      std::string steps = trim(line.substr(8));
      for (char c : steps)
        if (dir_from_letter(c) == dir_none)
          return fail(std::string("solution letter '") + c + "' is not R, L, D or U");
      cur->solution = steps;
      continue;
    }
    if (rows >= board_size) return fail("an eleventh row");
    if (line.size() != static_cast<std::size_t>(board_size))
      return fail("a row of " + std::to_string(line.size()) + " cells, 10 expected");
    for (int x = 0; x < board_size; x++) {
      int code = code_of_char(line[x]);
      if (code < 0) return fail(std::string("cell character '") + line[x] + "' is not in the legend");
      cur->cells[x][rows] = code;
    }
    rows++;
  }
  if (cur && rows != board_size)
    return fail("level " + std::to_string(cur->number) + " has " + std::to_string(rows) +
                " rows, 10 expected");
  return true;
}

bool read_level_set(const std::string& path, std::vector<level_record>* out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  std::ostringstream text;
  text << f.rdbuf();
  if (parse_level_set(text.str(), out, error)) return true;
  if (error) *error = path + ": " + *error;
  return false;
}

std::string level_set_path() { return std::string(TESS_LEVEL_SET); }

std::string format_level_set(const std::vector<level_record>& levels,
                             const std::vector<std::string>* notes) {
  std::string text = set_header;
  for (std::size_t i = 0; i < levels.size(); i++) {
    const level_record& l = levels[i];
    text += "\n";
    if (notes && i < notes->size() && !(*notes)[i].empty()) text += "# " + (*notes)[i] + "\n";
    text += "level " + std::to_string(i + 1) + "\n";
    text += "solution " + l.solution + "\n";
    for (int y = 0; y < board_size; y++) {
      for (int x = 0; x < board_size; x++) text += char_of_code(l.cells[x][y]);
      text += "\n";
    }
  }
  return text;
}

std::string encode_level_file(const std::vector<level_record>& levels) {
  std::string bytes(80 * board_size * board_size, '\0');
  for (std::size_t i = 0; i < levels.size() && i < 80; i++)
    for (int y = 0; y < board_size; y++)
      for (int x = 0; x < board_size; x++)
        bytes[i * 100 + y * board_size + x] = static_cast<char>(levels[i].cells[x][y]);
  return bytes;
}
