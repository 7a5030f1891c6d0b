// The puzzle rules as pure functions over a board value: no SDL, no globals.
// The level in play's states, the solver, the level generator and the tests all
// step through these same functions.
#pragma once
#include <cstddef>

// Cell codes.
enum cell_code {
  cell_empty = 0,
  cell_right = 10,
  cell_up = 11,
  cell_left = 12,
  cell_down = 13,
  cell_start = 14,
  cell_goal = 15,
  cell_teleport_first = 16,
  cell_teleport_last = 21,
};

// Step directions, as the game numbers them.
enum step_dir {
  dir_none = 0,
  dir_right = 1,
  dir_left = 2,
  dir_down = 3,
  dir_up = 4,
};

constexpr int board_size = 10;

// 11 x 11 cells addressed [x][y]; column 10 and row 10 are a zero border.
struct board_t {
  int cells[board_size + 1][board_size + 1] = {};
  int* operator[](int x) { return cells[x]; }
  const int* operator[](int x) const { return cells[x]; }
  // Bounds-safe read: 0 outside the 10 x 10 playing area.
  int at(int x, int y) const {
    return (x < 0 || y < 0 || x >= board_size || y >= board_size) ? 0 : cells[x][y];
  }
  bool operator==(const board_t& o) const;
  bool operator!=(const board_t& o) const { return !(*this == o); }
};

inline bool on_board(int x, int y) {
  return x >= 0 && y >= 0 && x < board_size && y < board_size;
}
inline bool is_teleport(int code) {
  return code >= cell_teleport_first && code <= cell_teleport_last;
}
inline bool is_arrow(int code) { return code >= cell_right && code <= cell_down; }
inline bool is_number(int code) { return code >= 1 && code <= 9; }

// Column and row change of a step in direction `dir`; (0, 0) for any other value.
inline int dir_dx(int dir) { return dir == dir_right ? 1 : dir == dir_left ? -1 : 0; }
inline int dir_dy(int dir) { return dir == dir_down ? 1 : dir == dir_up ? -1 : 0; }
// The direction an arrow code points in, or dir_none for any other code.
inline int arrow_dir(int code) {
  constexpr int dirs[4] = {dir_right, dir_up, dir_left, dir_down};  // codes 10..13
  return is_arrow(code) ? dirs[code - cell_right] : dir_none;
}
// Partner of a teleport code (16 <-> 19, 17 <-> 20, 18 <-> 21); other codes unchanged.
int teleport_partner(int code);

// Value a cell keeps when the marker leaves it: a number counts down by one,
// everything else breaks to 0.
int value_after_leave(int code);
// May a step in `dir` leave a cell holding `code`? Arrows let the marker out
// only their way.
inline bool exit_allowed(int code, int dir) { return !is_arrow(code) || arrow_dir(code) == dir; }
// May a step in `dir` enter a cell holding `code`, with `live` cells above 0 on
// the board? The goal opens at two live cells (the marker's own and the goal).
inline bool entry_allowed(int code, int dir, int live) {
  if (code <= 0 || code == cell_start) return false;
  if (is_number(code)) return true;
  if (is_arrow(code)) return arrow_dir(code) == dir;
  if (code == cell_goal) return live <= 2;
  return true;  // teleports (and anything above, which a checked level never holds)
}

// Number of cells above 0 on the 10 x 10 board; `last` (when given) receives
// the value of the last one met, columns outer and rows inner.
int count_live(const board_t& b, int* last = nullptr);
// Only the goal is left: the level is complete.
bool level_complete(const board_t& b);

// The game's step test: may the marker step in `dir` onto (tx, ty), coming from
// the neighbouring cell on the opposite side? Never reads outside the board.
bool step_allowed(const board_t& b, int tx, int ty, int dir);
// The same test seen from the marker's cell (x, y).
inline bool move_allowed(const board_t& b, int x, int y, int dir) {
  return step_allowed(b, x + dir_dx(dir), y + dir_dy(dir), dir);
}
// No step at all is possible from (x, y).
bool stuck_at(const board_t& b, int x, int y);

// Finds the partner cell of teleport `code`, searching columns outer, rows
// inner. Returns false (and leaves px, py alone) when the partner is on no cell.
bool find_partner(const board_t& b, int code, int* px, int* py);
// Counts down or breaks the cell (x, y) that the marker has just left.
void leave_cell(board_t& b, int x, int y);
// Arrival on (x, y): a teleport with its partner on the board is consumed and
// the marker moves to the partner; a teleport without a partner is an ordinary
// cell. Returns true when the marker jumped; (x, y) is then the partner.
bool arrive(board_t& b, int* x, int* y);
// One complete step from the marker's cell (x, y) in `dir`, assumed allowed:
// the left cell counts down, the arrival fires a teleport. (x, y) becomes the
// marker's new cell.
void apply_step(board_t& b, int* x, int* y, int dir);

// What one step did, as bits of step_result::events.
enum step_event : unsigned {
  event_moved = 1u << 0,        // the marker left its cell (every step taken)
  event_teleported = 1u << 1,   // it entered a teleport and jumped to the partner
  event_broke_start = 1u << 2,  // the cell it left was the start
  event_opened_goal = 1u << 3,  // the goal may now be entered: only it and the marker's cell are left
  event_won = 1u << 4,          // only the goal is left: the level is complete
  event_stuck = 1u << 5,        // no step is possible from the new cell (also on a won board)
};
// The marker's new cell after a step, and what the step did.
struct step_result {
  int x = 0, y = 0;
  unsigned events = 0;
};
// apply_step from (x, y) in `dir`, with its report. A step the rules refuse
// changes nothing and reports no events, the marker staying on (x, y).
step_result take_step(board_t& b, int x, int y, int dir);

// The smallest rectangle holding every live cell, corners inclusive. Returns
// false (and leaves the corners alone) for a board without live cells.
bool live_bounds(const board_t& b, int* x0, int* y0, int* x1, int* y1);

// The marker's cell at the start of a level: the start cell, the last one in
// column-outer, row-inner order when a damaged level holds several. Returns
// false when there is none.
bool find_start(const board_t& b, int* x, int* y);

// Checks a level as loaded: exactly one start and one goal, codes 0 to 21, each
// teleport code at most once and only with its partner. Returns true when
// sound; otherwise writes the first fault as text into `why`.
bool check_board(const board_t& b, char* why, std::size_t why_size);

// Direction letters of solutions: R, L, D, U. Returns dir_none for other letters.
int dir_from_letter(char c);
char dir_letter(int dir);
