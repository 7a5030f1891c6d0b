// The puzzle rules over a board value: cell entry and exit, the step, the
// count-down, the teleport, the counts, the stuck test and the level check.
#include "puzzle/rules.h"

#include <algorithm>
#include <cstdio>

namespace {

// Solution letters indexed by direction 1..4.
constexpr char dir_letters[] = "?RLDU";

bool valid_dir(int dir) { return dir >= dir_right && dir <= dir_up; }

bool has_goal(const board_t& b) {
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++)
      if (b.cells[x][y] == cell_goal) return true;
  return false;
}

}  // namespace

bool board_t::operator==(const board_t& o) const {
  for (int x = 0; x <= board_size; x++)
    for (int y = 0; y <= board_size; y++)
      if (cells[x][y] != o.cells[x][y]) return false;
  return true;
}

int teleport_partner(int code) {
  if (code >= 16 && code <= 18) return code + 3;
  if (code >= 19 && code <= 21) return code - 3;
  return code;
}

int value_after_leave(int code) { return is_number(code) ? code - 1 : 0; }

int count_live(const board_t& b, int* last) {
  int live = 0, last_value = 0;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++)
      if (b.cells[x][y] > 0) {
        live++;
        last_value = b.cells[x][y];
      }
  if (last) *last = last_value;
  return live;
}

bool level_complete(const board_t& b) {
  int last = 0;
  return count_live(b, &last) == 1 && last == cell_goal;
}

bool step_allowed(const board_t& b, int tx, int ty, int dir) {
  if (tx < 0 || ty < 0 || !valid_dir(dir)) return false;
  int origin = b.at(tx - dir_dx(dir), ty - dir_dy(dir));
  if (!exit_allowed(origin, dir)) return false;
  int target = b.at(tx, ty);
  int live = target == cell_goal ? count_live(b) : 0;
  return entry_allowed(target, dir, live);
}

bool stuck_at(const board_t& b, int x, int y) {
  for (int d = dir_right; d <= dir_up; d++)
    if (move_allowed(b, x, y, d)) return false;
  return true;
}

bool find_partner(const board_t& b, int code, int* px, int* py) {
  int p = teleport_partner(code);
  if (p == code) return false;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++)
      if (b.cells[x][y] == p) {
        *px = x;
        *py = y;
        return true;
      }
  return false;
}

void leave_cell(board_t& b, int x, int y) {
  if (on_board(x, y)) b.cells[x][y] = value_after_leave(b.cells[x][y]);
}

bool arrive(board_t& b, int* x, int* y) {
  int w = b.at(*x, *y);
  int px = 0, py = 0;
  if (w <= cell_goal || !find_partner(b, w, &px, &py)) return false;
  b.cells[*x][*y] = 0;
  *x = px;
  *y = py;
  return true;
}

void apply_step(board_t& b, int* x, int* y, int dir) {
  leave_cell(b, *x, *y);
  *x += dir_dx(dir);
  *y += dir_dy(dir);
  arrive(b, x, y);
}

step_result take_step(board_t& b, int x, int y, int dir) {
  step_result r;
  r.x = x;
  r.y = y;
  if (!move_allowed(b, x, y, dir)) return r;
  const bool goal_was_open = count_live(b) <= 2;
  r.events = event_moved;
  if (b.at(x, y) == cell_start) r.events |= event_broke_start;
  leave_cell(b, r.x, r.y);
  r.x += dir_dx(dir);
  r.y += dir_dy(dir);
  if (arrive(b, &r.x, &r.y)) r.events |= event_teleported;
  int last = 0;
  const int live = count_live(b, &last);
  if (live == 1 && last == cell_goal) r.events |= event_won;
  else if (!goal_was_open && live <= 2 && b.at(r.x, r.y) != cell_goal && has_goal(b))
    r.events |= event_opened_goal;
  if (stuck_at(b, r.x, r.y)) r.events |= event_stuck;
  return r;
}

bool live_bounds(const board_t& b, int* x0, int* y0, int* x1, int* y1) {
  int lx = board_size, ly = board_size, hx = -1, hy = -1;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++)
      if (b.cells[x][y] > 0) {
        lx = std::min(lx, x);
        ly = std::min(ly, y);
        hx = std::max(hx, x);
        hy = std::max(hy, y);
      }
  if (hx < 0) return false;
  *x0 = lx;
  *y0 = ly;
  *x1 = hx;
  *y1 = hy;
  return true;
}

bool find_start(const board_t& b, int* x, int* y) {
  bool found = false;
  for (int cx = 0; cx < board_size; cx++)
    for (int cy = 0; cy < board_size; cy++)
      if (b.cells[cx][cy] == cell_start) {
        *x = cx;
        *y = cy;
        found = true;
      }
  return found;
}

bool check_board(const board_t& b, char* why, std::size_t why_size) {
  int starts = 0, goals = 0;
  int seen[cell_teleport_last + 1] = {};
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) {
      int c = b.cells[x][y];
      if (c < 0 || c > cell_teleport_last) {
        snprintf(why, why_size, "cell (%d, %d) holds code %d", x, y, c);
        return false;
      }
      if (c == cell_start) starts++;
      if (c == cell_goal) goals++;
      if (is_teleport(c)) seen[c]++;
    }
  if (starts != 1) {
    snprintf(why, why_size, "%d start cells", starts);
    return false;
  }
  if (goals != 1) {
    snprintf(why, why_size, "%d goal cells", goals);
    return false;
  }
  for (int c = cell_teleport_first; c <= cell_teleport_last; c++) {
    if (seen[c] > 1) {
      snprintf(why, why_size, "teleport %d appears %d times", c, seen[c]);
      return false;
    }
    if (seen[c] == 1 && seen[teleport_partner(c)] == 0) {
      snprintf(why, why_size, "teleport %d has no partner %d", c, teleport_partner(c));
      return false;
    }
  }
  return true;
}

int dir_from_letter(char c) {
  for (int d = dir_right; d <= dir_up; d++)
    if (dir_letters[d] == c) return d;
  return dir_none;
}

char dir_letter(int dir) { return valid_dir(dir) ? dir_letters[dir] : '?'; }
