// Reading, merging and writing reached.tll.
#include "save/progress.h"

#include <cstdio>

#include "core/files.h"
#include "core/state.h"
#include "core/text_cursor.h"
#include "save/save_dir.h"

namespace {

constexpr const char* file_name = "reached.tll";
constexpr std::size_t file_limit = 1024;

// 0: no file (or no save folder); 1: read; -1: damaged, with `why`.
int read_progress(level_progress& out, std::string& why) {
  std::string text;
  const int got = read_save_file(file_name, file_limit, text, why);
  if (got != 1) return got;
  return parse_progress(text, out, why) ? 1 : -1;
}

}  // namespace

std::string progress_text(const level_progress& p) {
  return std::to_string(p.reached) + "\n" + p.solved + "\n";
}

bool parse_progress(const std::string& text, level_progress& out, std::string& why) {
  text_cursor in(text);
  level_progress got;
  std::string marks;
  if (!in.integer(got.reached) || got.reached < 1 || got.reached > level_count) {
    why = "no level number from 1 to " + std::to_string(level_count);
    return false;
  }
  if (!in.word(marks) || marks.size() != static_cast<std::size_t>(level_count) ||
      marks.find_first_not_of(".s") != std::string::npos || !in.at_end()) {
    why = "no line of " + std::to_string(level_count) + " marks, '.' or 's'";
    return false;
  }
  got.solved = marks;
  out = got;
  return true;
}

level_progress load_progress(int cont_level) {
  level_progress p;
  if (cont_level >= 1 && cont_level <= level_count) {
    p.reached = cont_level;
    for (int n = 1; n < cont_level; n++) p.solved[n - 1] = 's';
  }
  level_progress stored;
  std::string why;
  const int got = read_progress(stored, why);
  if (got == 1) p.merge(stored);
  if (got == -1)
    fprintf(stderr, "%s%s: %s; counting the levels up to %d as reached\n", save_dir.c_str(),
            file_name, why.c_str(), p.reached);
  return p;
}

void save_progress(level_progress& p) {
  if (!save_dir_ready()) return;
  level_progress stored;
  std::string why;
  if (read_progress(stored, why) == 1) p.merge(stored);
  save_file(file_name, progress_text(p).c_str());
}
