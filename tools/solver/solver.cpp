// The level solver and the difficulty measure. Positions are boards plus the
// marker's cell, stepped with the game's own rule functions; positions proven
// lost are remembered by a 64-bit Zobrist key.
#include "solver/solver.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

constexpr int code_count = cell_teleport_last + 1;

struct zobrist_keys {
  uint64_t cell[board_size][board_size][code_count];
  uint64_t marker[board_size][board_size];
  zobrist_keys() {
    std::mt19937_64 rng(0x7e55a21e);
    for (auto& col : cell)
      for (auto& row : col)
        for (uint64_t& k : row) k = rng();
    for (auto& col : marker)
      for (uint64_t& k : col) k = rng();
  }
};

const zobrist_keys& keys() {
  static const zobrist_keys k;
  return k;
}

uint64_t key_of(const board_t& b, int x, int y) {
  const zobrist_keys& z = keys();
  uint64_t h = z.marker[x][y];
  for (int cx = 0; cx < board_size; cx++)
    for (int cy = 0; cy < board_size; cy++) {
      int c = b.cells[cx][cy];
      if (c > 0 && c < code_count) h ^= z.cell[cx][cy][c];
    }
  return h;
}

bool find_goal(const board_t& b, int* gx, int* gy) {
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++)
      if (b.cells[x][y] == cell_goal) {
        *gx = x;
        *gy = y;
        return true;
      }
  return false;
}

// Times a cell will still be left: its number, or once for every other live
// cell (arrow, start, teleport, goal counts 0: it is never left in a win).
int leaves_of(int code) {
  if (code <= 0 || code == cell_goal) return 0;
  return is_number(code) ? code : 1;
}

// Times a cell must still be entered from a neighbour (the marker's own cell
// one time fewer). Teleport pairs are entered once between them; each end is
// counted once here, which only makes the test below weaker, never wrong.
int entries_of(int code, bool marker_here) {
  if (code <= 0 || code == cell_start) return 0;
  int n = is_number(code) ? code : 1;
  return marker_here ? n - 1 : n;
}

// Cheap tests that a position cannot be won. Each is a necessary condition of
// a win, so pruning by them never loses a solution.
bool hopeless(const board_t& b, int mx, int my, int gx, int gy) {
  if (b.at(gx, gy) != cell_goal) return true;
  if (mx == gx && my == gy) return true;  // on the goal with other cells left

  // Every live cell must be reachable from the marker through cells that can
  // be entered, following arrows and teleports.
  bool reached[board_size][board_size] = {};
  int queue[board_size * board_size * 2][2];
  int head = 0, tail = 0;
  reached[mx][my] = true;
  queue[tail][0] = mx;
  queue[tail][1] = my;
  tail++;
  while (head < tail) {
    int x = queue[head][0], y = queue[head][1];
    head++;
    int from = b.cells[x][y];
    for (int d = dir_right; d <= dir_up; d++) {
      if (!exit_allowed(from, d)) continue;
      int tx = x + dir_dx(d), ty = y + dir_dy(d);
      int t = b.at(tx, ty);
      if (t == cell_goal) {
        reached[tx][ty] = true;
        continue;
      }
      if (reached[tx][ty] || !entry_allowed(t, d, 0)) continue;
      reached[tx][ty] = true;
      queue[tail][0] = tx;
      queue[tail][1] = ty;
      tail++;
      int px = 0, py = 0;
      if (t > cell_goal && find_partner(b, t, &px, &py) && !reached[px][py]) {
        reached[px][py] = true;
        queue[tail][0] = px;
        queue[tail][1] = py;
        tail++;
      }
    }
  }

  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) {
      int c = b.cells[x][y];
      if (c <= 0) continue;
      if (!reached[x][y]) return true;
      bool marker_here = x == mx && y == my;
      // Entries: each must come from a live neighbour leaving towards this cell.
      int need_in = entries_of(c, marker_here);
      // Exits: each must enter a live neighbour.
      int need_out = leaves_of(c);
      if (is_teleport(c)) continue;  // the pair's two ends share their counts
      int supply = 0, room = 0;
      for (int d = dir_right; d <= dir_up; d++) {
        int nx = x - dir_dx(d), ny = y - dir_dy(d);  // neighbour stepping in along d
        int n = b.at(nx, ny);
        if (n > 0 && exit_allowed(n, d) && entry_allowed(c, d, 2)) supply += leaves_of(n);
        int ox = x + dir_dx(d), oy = y + dir_dy(d);  // neighbour entered along d
        int o = b.at(ox, oy);
        if (o > 0 && exit_allowed(c, d) && entry_allowed(o, d, 2))
          room += entries_of(o, ox == mx && oy == my);
      }
      if (need_in > supply || need_out > room) return true;
    }
  return false;
}

struct searcher {
  explicit searcher(long node_budget) : budget(node_budget) {}
  long budget;
  long nodes = 0;
  int gx = 0, gy = 0;
  std::unordered_set<uint64_t> lost;
  std::string path;
  bool out_of_budget = false;

  // True when the position (b, x, y) can be won; `path` then holds the steps.
  bool search(const board_t& b, int x, int y) {
    if (level_complete(b)) return true;
    if (++nodes > budget) {
      out_of_budget = true;
      return false;
    }
    uint64_t k = key_of(b, x, y);
    if (lost.count(k)) return false;
    if (!hopeless(b, x, y, gx, gy)) {
      for (int d = dir_right; d <= dir_up; d++) {
        if (!move_allowed(b, x, y, d)) continue;
        board_t next = b;
        int nx = x, ny = y;
        apply_step(next, &nx, &ny, d);
        path.push_back(dir_letter(d));
        if (search(next, nx, ny)) return true;
        path.pop_back();
        if (out_of_budget) return false;
      }
    }
    lost.insert(k);
    return false;
  }
};

// Counts the positions reachable from (b, x, y), up to `cap`, stopping early
// once a win is met (then the count is -1).
struct wanderer {
  explicit wanderer(long position_cap) : cap(position_cap) {}
  long cap;
  std::unordered_set<uint64_t> seen;
  bool won = false;

  void walk(const board_t& b, int x, int y) {
    if (won || static_cast<long>(seen.size()) >= cap) return;
    if (level_complete(b)) {
      won = true;
      return;
    }
    if (!seen.insert(key_of(b, x, y)).second) return;
    for (int d = dir_right; d <= dir_up; d++) {
      if (!move_allowed(b, x, y, d)) continue;
      board_t next = b;
      int nx = x, ny = y;
      apply_step(next, &nx, &ny, d);
      walk(next, nx, ny);
    }
  }
};

}  // namespace

solve_result solve_from(const board_t& b, int x, int y, long node_budget) {
  solve_result r;
  searcher s(node_budget);
  if (!on_board(x, y) || !find_goal(b, &s.gx, &s.gy)) {
    r.status = solve_none;
    return r;
  }
  bool won = s.search(b, x, y);
  r.nodes = s.nodes;
  if (won) {
    r.status = solve_found;
    r.solution = s.path;
  } else {
    r.status = s.out_of_budget ? solve_gave_up : solve_none;
  }
  return r;
}

solve_result solve_board(const board_t& b, long node_budget) {
  int sx = 0, sy = 0;
  if (!find_start(b, &sx, &sy)) return solve_result{solve_none, "", 0};
  return solve_from(b, sx, sy, node_budget);
}

bool replay_solution(const board_t& b, const std::string& solution, std::string* why) {
  auto fail = [why](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  board_t cur = b;
  int x = 0, y = 0;
  if (!find_start(cur, &x, &y)) return fail("no start cell");
  for (std::size_t i = 0; i < solution.size(); i++) {
    int d = dir_from_letter(solution[i]);
    if (d == dir_none) return fail("letter " + std::to_string(i + 1) + " is not R, L, D or U");
    if (!move_allowed(cur, x, y, d))
      return fail("step " + std::to_string(i + 1) + " (" + solution[i] + ") is refused");
    apply_step(cur, &x, &y, d);
  }
  if (!level_complete(cur)) return fail("the last step does not complete the level");
  return true;
}

level_measure measure_level(const board_t& b, const std::string& solution, long branch_cap) {
  level_measure m;
  board_t cur = b;
  int x = 0, y = 0;
  if (!find_start(cur, &x, &y)) return m;
  m.steps = static_cast<int>(solution.size());
  for (char letter : solution) {
    int taken = dir_from_letter(letter);
    int allowed = 0, losing = 0;
    for (int d = dir_right; d <= dir_up; d++) {
      if (!move_allowed(cur, x, y, d)) continue;
      allowed++;
      if (d == taken) continue;
      board_t alt = cur;
      int ax = x, ay = y;
      apply_step(alt, &ax, &ay, d);
      solve_result r = solve_from(alt, ax, ay);
      m.nodes += r.nodes;
      if (r.status != solve_none) continue;  // another way on (or unknown): no trap
      losing++;
      wanderer w(branch_cap);
      w.walk(alt, ax, ay);
      m.nodes += static_cast<long>(w.seen.size());
      m.difficulty += 1.0 + std::log2(static_cast<double>(w.seen.size() > 0 ? w.seen.size() : 1));
    }
    if (allowed > 1) m.choices++;
    if (losing > 0) m.decisions++;
    m.traps += losing;
    if (taken == dir_none || !move_allowed(cur, x, y, taken)) break;
    apply_step(cur, &x, &y, taken);
  }
  return m;
}

level_facts level_facts_of(const board_t& b) {
  level_facts f;
  int teleports = 0;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) {
      int c = b.cells[x][y];
      if (c <= 0) continue;
      f.cells++;
      if (is_number(c) && c > f.highest) f.highest = c;
      if (is_arrow(c)) f.arrows++;
      if (is_teleport(c)) teleports++;
      f.steps += leaves_of(c);
    }
  f.teleport_pairs = teleports / 2;
  f.steps -= f.teleport_pairs;  // the entered end of a pair is never left
  return f;
}
