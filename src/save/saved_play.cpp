// Writing and reading play.tll, the history of the level being played.
#include "save/saved_play.h"

#include <cstdio>

#include "core/files.h"
#include "core/state.h"
#include "core/text_cursor.h"
#include "save/save_dir.h"

namespace {

constexpr const char* file_name = "play.tll";
// Far above any level's longest walk (9 x 100 cells) and its redo tail.
constexpr std::size_t file_limit = 64 * 1024;

int cell_limit() { return cell_teleport_last; }

// Whether the rules' step from a in `dir` gives b.
bool steps_to(const play_state& a, const play_state& b, int dir) {
  if (!move_allowed(a.board, a.marker.x, a.marker.y, dir)) return false;
  board_t next = a.board;
  const step_result r = take_step(next, a.marker.x, a.marker.y, dir);
  return r.x == b.marker.x && r.y == b.marker.y && next == b.board;
}

// The letter of the step from state a to state b, or 0 when no step of the
// rules gives b. The marker's move names the direction but for a teleport,
// whose partner may lie anywhere.
char step_between(const play_state& a, const play_state& b) {
  for (int dir : {dir_right, dir_left, dir_down, dir_up}) {
    if (b.marker.x == a.marker.x + dir_dx(dir) && b.marker.y == a.marker.y + dir_dy(dir) &&
        steps_to(a, b, dir))
      return dir_letter(dir);
  }
  for (int dir : {dir_right, dir_left, dir_down, dir_up})
    if (steps_to(a, b, dir)) return dir_letter(dir);
  return 0;
}

constexpr char restart_letter = 'S';

bool same_state(const play_state& a, const play_state& b) {
  return a.board == b.board && a.marker.x == b.marker.x && a.marker.y == b.marker.y;
}

}  // namespace

std::string saved_play_text(int level, const play_history& history) {
  std::string text = "level " + std::to_string(level) + "\nboard\n";
  const board_t& start = history.states[0].board;
  for (int y = 0; y < board_size; y++) {
    for (int x = 0; x < board_size; x++) {
      if (x) text += ' ';
      text += std::to_string(start.cells[x][y]);
    }
    text += '\n';
  }
  std::string steps;
  for (std::size_t i = 1; i < history.states.size(); i++) {
    char letter = step_between(history.states[i - 1], history.states[i]);
    if (!letter && same_state(history.states[i], history.states[0])) letter = restart_letter;
    if (!letter) break;  // neither a step nor a restart: keep what leads up to it
    steps += letter;
  }
  int at = history.position;
  if (at > static_cast<int>(steps.size())) at = static_cast<int>(steps.size());
  text += "steps " + (steps.empty() ? std::string("-") : steps) + "\n";
  text += "at " + std::to_string(at) + "\n";
  return text;
}

bool parse_saved_play(const std::string& text, saved_play& out, std::string& why) {
  text_cursor in(text);
  std::string word;
  saved_play got;
  if (!in.word(word) || word != "level" || !in.integer(got.level)) {
    why = "no level number";
    return false;
  }
  if (!in.word(word) || word != "board") {
    why = "no board";
    return false;
  }
  for (int y = 0; y < board_size; y++) {
    for (int x = 0; x < board_size; x++) {
      int code = -1;
      if (!in.integer(code) || code < 0 || code > cell_limit()) {
        why = "the board is not 100 cell codes";
        return false;
      }
      got.start.cells[x][y] = code;
    }
  }
  if (!in.word(word) || word != "steps" || !in.word(got.steps)) {
    why = "no steps";
    return false;
  }
  if (got.steps == "-") got.steps.clear();
  for (char c : got.steps) {
    if (c != restart_letter && dir_from_letter(c) == dir_none) {
      why = "a step that is not R, L, D, U or S";
      return false;
    }
  }
  if (!in.word(word) || word != "at" || !in.integer(got.at) || got.at < 0 ||
      got.at > static_cast<int>(got.steps.size())) {
    why = "no position among the steps";
    return false;
  }
  if (!in.at_end()) {
    why = "more after the position";
    return false;
  }
  out = got;
  return true;
}

bool rebuild_history(const saved_play& saved, const board_t& start, play_history& out,
                     std::string& why) {
  if (saved.start != start) {
    why = "its board is not level " + std::to_string(saved.level) + " of the level file";
    return false;
  }
  play_history history;
  play_state first{start, {}};
  int sx = 0, sy = 0;
  if (find_start(start, &sx, &sy)) first.marker = {sx, sy};
  history.start(first);
  for (std::size_t i = 0; i < saved.steps.size(); i++) {
    if (saved.steps[i] == restart_letter) {
      history.push(first);
      continue;
    }
    play_state next = history.current();
    const int dir = dir_from_letter(saved.steps[i]);
    if (!move_allowed(next.board, next.marker.x, next.marker.y, dir)) {
      why = "step " + std::to_string(i + 1) + " is not allowed";
      return false;
    }
    const step_result r = take_step(next.board, next.marker.x, next.marker.y, dir);
    next.marker = {r.x, r.y};
    history.push(next);
  }
  history.position = saved.at;
  out = history;
  return true;
}

void save_play(int level, const play_history& history) {
  save_file(file_name, saved_play_text(level, history).c_str());
}

namespace {

// Reads play.tll; 0 when missing, 1 when read and parsed, -1 with `why`.
int read_saved(saved_play& saved, std::string& why) {
  std::string text;
  const int got = read_save_file(file_name, file_limit, text, why);
  if (got != 1) return got;
  return parse_saved_play(text, saved, why) ? 1 : -1;
}

bool level_reached(int level, int reached) { return level >= 1 && level <= reached && level <= level_count; }

}  // namespace

int saved_play_level(const level_store& levels, int reached) {
  saved_play saved;
  std::string why;
  if (read_saved(saved, why) != 1 || !level_reached(saved.level, reached)) return 0;
  if (saved.steps.empty()) return 0;  // nothing to resume
  play_history history;
  return rebuild_history(saved, level_board(levels, saved.level), history, why) ? saved.level : 0;
}

bool load_play(int level, int reached, const level_store& levels, play_history& out) {
  saved_play saved;
  std::string why;
  int got = read_saved(saved, why);
  if (got == 1 && !level_reached(saved.level, reached)) {
    why = "level " + std::to_string(saved.level) + " has not been reached";
    got = -1;
  }
  if (got == 1 && saved.level != level) return false;  // another level chosen
  if (got == 1 && rebuild_history(saved, level_board(levels, level), out, why)) return true;
  if (got == -1 || !why.empty())
    fprintf(stderr, "%s%s: %s; level %d starts from its beginning\n", save_dir.c_str(), file_name,
            why.c_str(), level);
  return false;
}
