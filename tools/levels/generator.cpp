// The level generator: a weighted random walk inside a box plans one solution;
// the cells it leaves become numbers, its straight single passes arrows and
// its jumps teleport pairs. The solver then judges the candidate.
#include "levels/generator.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

enum cell_role { role_none, role_start, role_entry, role_landing, role_goal };

struct walk_state {
  int visits[board_size][board_size] = {};  // times the plan leaves the cell
  int role[board_size][board_size] = {};
  int in_dir[board_size][board_size] = {};   // direction of the first entry
  int out_dir[board_size][board_size] = {};  // direction of the first exit
  bool hub[board_size][board_size] = {};
  int x0 = 0, y0 = 0, w = 0, h = 0;  // the box
  bool open[board_size][board_size] = {};  // the shape inside the box
  int x = 0, y = 0;                  // the walker
  int last_dir = 0;                  // direction of the walker's last step

  bool in_box(int cx, int cy) const { return on_board(cx, cy) && open[cx][cy]; }
  bool fresh(int cx, int cy) const {
    return in_box(cx, cy) && visits[cx][cy] == 0 && role[cx][cy] == role_none &&
           !(cx == x && cy == y);
  }
  // A cell the walker may enter again: an ordinary cell with room to count up.
  bool revisitable(int cx, int cy, int max_value) const {
    return in_box(cx, cy) && role[cx][cy] == role_none && visits[cx][cy] > 0 &&
           visits[cx][cy] + 1 <= max_value;
  }
  // Leaves the walker's cell in `dir`.
  void leave(int dir) {
    if (visits[x][y] == 0) out_dir[x][y] = dir;
    visits[x][y]++;
  }
};

int pick(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
double chance(std::mt19937& rng) { return std::uniform_real_distribution<double>(0, 1)(rng); }

// Opens the cells of `shape` inside the walker's box. Every shape is
// symmetric under a half turn, so a level that visits all of it looks drawn
// on purpose.
void cut_shape(walk_state& s, int shape, std::mt19937& rng) {
  const int w = s.w, h = s.h;
  int band_w = std::max(2, w / 2), band_h = std::max(2, h / 2);
  int bx = (w - band_w) / 2, by = (h - band_h) / 2;
  bool holes[board_size][board_size] = {};
  for (int i = 0; i < w; i++)
    for (int j = 0; j < h; j++)
      if (chance(rng) < 0.12) holes[i][j] = holes[w - 1 - i][h - 1 - j] = true;
  for (int i = 0; i < w; i++)
    for (int j = 0; j < h; j++) {
      bool open = true;
      // Distances from the middle, doubled so that even sizes stay exact.
      int di = std::abs(2 * i - (w - 1)), dj = std::abs(2 * j - (h - 1));
      switch (shape) {
        case shape_lattice: open = !(i % 2 == 1 && j % 2 == 1) || i == w - 1 || j == h - 1; break;
        case shape_frame: {
          int t = (w >= 6 && h >= 6) ? 2 : 1;
          open = i < t || j < t || i >= w - t || j >= h - t;
          break;
        }
        case shape_holes: open = !holes[i][j]; break;
        case shape_rooms: open = di > 1 || dj <= 1; break;  // a wall down the middle, a door in it
        case shape_cross:
          open = (i >= bx && i < bx + band_w) || (j >= by && j < by + band_h);
          break;
        case shape_diamond: open = di * (h - 1) + dj * (w - 1) <= (w - 1) * (h - 1) + std::max(w, h); break;
        case shape_letter_h: open = i < 2 || i >= w - 2 || dj <= 1; break;
        default: break;
      }
      s.open[s.x0 + i][s.y0 + j] = open;
    }
}

// A random open cell of the box (the box holds at least one).
std::pair<int, int> open_cell(const walk_state& s, std::mt19937& rng) {
  std::vector<std::pair<int, int>> cells;
  for (int x = s.x0; x < s.x0 + s.w; x++)
    for (int y = s.y0; y < s.y0 + s.h; y++)
      if (s.open[x][y]) cells.emplace_back(x, y);
  return cells[pick(rng, static_cast<int>(cells.size()))];
}

// The first step of a shortest way from the walker through cells it may
// enter again to the nearest fresh cell, or 0 when there is none.
int step_towards_fresh(const walk_state& s, int max_value) {
  int first[board_size][board_size] = {};  // direction of the way's first step
  bool seen[board_size][board_size] = {};
  int queue[board_size * board_size][2];
  int head = 0, tail = 0;
  seen[s.x][s.y] = true;
  queue[tail][0] = s.x;
  queue[tail][1] = s.y;
  tail++;
  while (head < tail) {
    int x = queue[head][0], y = queue[head][1];
    head++;
    for (int d = dir_right; d <= dir_up; d++) {
      int nx = x + dir_dx(d), ny = y + dir_dy(d);
      if (!on_board(nx, ny) || seen[nx][ny]) continue;
      int how = (x == s.x && y == s.y) ? d : first[x][y];
      if (s.fresh(nx, ny)) return how;
      if (!s.revisitable(nx, ny, max_value)) continue;
      seen[nx][ny] = true;
      first[nx][ny] = how;
      queue[tail][0] = nx;
      queue[tail][1] = ny;
      tail++;
    }
  }
  return 0;
}

bool fresh_next_to(const walk_state& s) {
  for (int d = dir_right; d <= dir_up; d++)
    if (s.fresh(s.x + dir_dx(d), s.y + dir_dy(d))) return true;
  return false;
}

// Tries a jump: a fresh neighbour as the entrance and a fresh cell at least
// three steps away as the landing. Returns the direction of the step into the
// entrance, or 0 when no jump fits here.
int try_jump(walk_state& s, std::mt19937& rng, int* ex, int* ey, int* lx, int* ly) {
  std::vector<int> dirs;
  for (int d = dir_right; d <= dir_up; d++)
    if (s.fresh(s.x + dir_dx(d), s.y + dir_dy(d))) dirs.push_back(d);
  if (dirs.empty()) return 0;
  int d = dirs[pick(rng, static_cast<int>(dirs.size()))];
  int tx = s.x + dir_dx(d), ty = s.y + dir_dy(d);
  std::vector<std::pair<int, int>> far;
  for (int cx = s.x0; cx < s.x0 + s.w; cx++)
    for (int cy = s.y0; cy < s.y0 + s.h; cy++) {
      if (!s.fresh(cx, cy) || (cx == tx && cy == ty)) continue;
      if (std::abs(cx - s.x) + std::abs(cy - s.y) < 3) continue;
      bool way_on = false;
      for (int e = dir_right; e <= dir_up; e++) {
        int nx = cx + dir_dx(e), ny = cy + dir_dy(e);
        if (s.fresh(nx, ny) && !(nx == tx && ny == ty)) way_on = true;
      }
      if (way_on) far.emplace_back(cx, cy);
    }
  if (far.empty()) return 0;
  auto [fx, fy] = far[pick(rng, static_cast<int>(far.size()))];
  *ex = tx;
  *ey = ty;
  *lx = fx;
  *ly = fy;
  return d;
}

// The board moved so that its live cells sit in the middle: a small level is
// drawn in the centre of the screen. Moving changes no step of the plan.
board_t centred(const board_t& b) {
  int x0, y0, x1, y1;
  if (!live_bounds(b, &x0, &y0, &x1, &y1)) return b;
  int dx = (board_size - (x1 - x0 + 1)) / 2 - x0, dy = (board_size - (y1 - y0 + 1)) / 2 - y0;
  board_t c;
  for (int x = x0; x <= x1; x++)
    for (int y = y0; y <= y1; y++) c.cells[x + dx][y + dy] = b.cells[x][y];
  return c;
}

}  // namespace

gen_params group_preset(int group, std::mt19937& rng) {
  struct range {
    int lo, hi;
  };
  struct preset {
    range box;
    double fill_lo, fill_hi;
    range extra, max_value, arrows, teleports, hubs;
    double straight;
  };
  static constexpr preset presets[8] = {
      {{3, 4}, 0.7, 1.0, {0, 3}, {2, 2}, {0, 0}, {0, 0}, {0, 0}, 1},
      {{4, 5}, 0.6, 0.9, {2, 6}, {3, 3}, {0, 0}, {0, 0}, {0, 1}, 1},
      {{5, 6}, 0.6, 0.85, {3, 8}, {3, 3}, {2, 5}, {0, 0}, {0, 1}, 2},
      {{5, 7}, 0.6, 0.85, {3, 8}, {3, 3}, {0, 1}, {1, 2}, {0, 1}, 1},
      {{5, 7}, 0.5, 0.8, {12, 26}, {6, 8}, {0, 1}, {0, 1}, {2, 3}, 1},
      {{6, 8}, 0.6, 0.8, {8, 16}, {4, 5}, {3, 6}, {1, 2}, {0, 2}, 2},
      {{7, 10}, 0.6, 0.8, {12, 24}, {5, 6}, {4, 8}, {1, 3}, {1, 2}, 2},
      {{8, 10}, 0.65, 0.85, {18, 34}, {6, 9}, {5, 10}, {2, 3}, {2, 3}, 2},
  };
  const preset& g = presets[std::clamp(group, 1, 8) - 1];
  auto in = [&](range r) { return r.lo + pick(rng, r.hi - r.lo + 1); };
  gen_params p;
  p.box_w = in(g.box);
  p.box_h = in(g.box);
  p.shape = pick(rng, shape_count);
  // Most levels visit their whole shape; the others leave gaps in it.
  p.fill = chance(rng) < 0.6 ? 1.0 : g.fill_lo + (g.fill_hi - g.fill_lo) * chance(rng);
  p.extra = in(g.extra);
  p.max_value = in(g.max_value);
  p.arrows = in(g.arrows);
  p.teleports = in(g.teleports);
  p.hubs = in(g.hubs);
  p.straight = g.straight;
  return p;
}

bool generate_candidate(const gen_params& p, std::mt19937& rng, gen_candidate* out) {
  walk_state s;
  s.w = std::clamp(p.box_w, 2, board_size);
  s.h = std::clamp(p.box_h, 2, board_size);
  s.x0 = pick(rng, board_size - s.w + 1);
  s.y0 = pick(rng, board_size - s.h + 1);
  cut_shape(s, p.shape, rng);
  int open = 0;
  for (auto& col : s.open)
    for (bool o : col) open += o;
  if (open < 4) return false;  // holes took nearly the whole box
  int cells_wanted = p.cells;
  if (p.fill > 0) cells_wanted = std::max(4, static_cast<int>(p.fill * open + 0.5));
  for (int i = 0; i < p.hubs; i++) {
    auto [hx, hy] = open_cell(s, rng);
    s.hub[hx][hy] = true;
  }
  std::tie(s.x, s.y) = open_cell(s, rng);
  s.role[s.x][s.y] = role_start;
  std::string plan;
  int distinct = 1, revisits = 0, jumps = 0;
  int teleports = std::clamp(p.teleports, 0, 3);
  int pairs[3][4];  // entrance x, y and landing x, y of each jump

  while (true) {
    int new_left = cells_wanted - 1 - distinct;  // the goal comes last
    int revisits_left = p.extra - revisits;
    if (new_left <= 0 && revisits_left <= 0) break;
    if (jumps < teleports && new_left >= 2 &&
        chance(rng) < 2.0 * (teleports - jumps) / (new_left + 1)) {
      int ex, ey, lx, ly;
      int d = try_jump(s, rng, &ex, &ey, &lx, &ly);
      if (d) {
        s.leave(d);
        plan += dir_letter(d);
        s.role[ex][ey] = role_entry;
        s.role[lx][ly] = role_landing;
        pairs[jumps][0] = ex;
        pairs[jumps][1] = ey;
        pairs[jumps][2] = lx;
        pairs[jumps][3] = ly;
        jumps++;
        s.x = lx;
        s.y = ly;
        s.last_dir = 0;
        distinct += 2;
        continue;
      }
    }
    // Weighted choice among the neighbours: fresh cells while cells are
    // wanted, cells to count up while revisits are wanted (hubs favoured).
    double weights[5] = {};
    double total = 0;
    double new_share = new_left > 0 ? static_cast<double>(new_left) / (new_left + std::max(revisits_left, 0)) : 0;
    for (int d = dir_right; d <= dir_up; d++) {
      int nx = s.x + dir_dx(d), ny = s.y + dir_dy(d);
      double w = 0;
      if (new_left > 0 && s.fresh(nx, ny))
        w = new_share;
      else if (revisits_left > 0 && s.revisitable(nx, ny, p.max_value))
        w = (1 - new_share + 0.05) * (s.hub[nx][ny] ? 4.0 : 1.0);
      if (d == s.last_dir) w *= 1 + p.straight;
      weights[d] = w;
      total += w;
    }
    int d = dir_right;
    if (new_left > 0 && !fresh_next_to(s)) {
      d = step_towards_fresh(s, p.max_value);  // walk back over old cells to new ones
      if (d == 0) return false;
    } else {
      if (total <= 0) return false;
      double r = chance(rng) * total;
      for (; d < dir_up; d++) {
        if (r < weights[d]) break;
        r -= weights[d];
      }
      while (weights[d] <= 0) d--;  // rounding at the top end
    }
    int nx = s.x + dir_dx(d), ny = s.y + dir_dy(d);
    if (s.visits[nx][ny] == 0) {
      distinct++;
      s.in_dir[nx][ny] = d;
    } else {
      revisits++;
    }
    s.leave(d);
    plan += dir_letter(d);
    s.x = nx;
    s.y = ny;
    s.last_dir = d;
  }
  if (jumps < teleports) return false;

  // The goal: a fresh neighbour of the walk's last cell, after a way back
  // over old cells when none is next to it.
  while (!fresh_next_to(s)) {
    int d = step_towards_fresh(s, p.max_value);
    if (d == 0) return false;
    s.leave(d);
    plan += dir_letter(d);
    s.x += dir_dx(d);
    s.y += dir_dy(d);
  }
  std::vector<int> goal_dirs;
  for (int d = dir_right; d <= dir_up; d++)
    if (s.fresh(s.x + dir_dx(d), s.y + dir_dy(d))) goal_dirs.push_back(d);
  if (goal_dirs.empty()) return false;
  int gd = goal_dirs[pick(rng, static_cast<int>(goal_dirs.size()))];
  s.leave(gd);
  plan += dir_letter(gd);
  int gx = s.x + dir_dx(gd), gy = s.y + dir_dy(gd);
  s.role[gx][gy] = role_goal;

  board_t b;
  std::vector<std::pair<int, int>> straight;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) {
      switch (s.role[x][y]) {
        case role_start: b.cells[x][y] = cell_start; break;
        case role_goal: b.cells[x][y] = cell_goal; break;
        case role_none:
          b.cells[x][y] = s.visits[x][y];
          if (s.visits[x][y] == 1 && s.in_dir[x][y] == s.out_dir[x][y] && s.in_dir[x][y] != 0)
            straight.emplace_back(x, y);
          break;
        default: break;  // teleports below
      }
    }
  for (int j = 0; j < jumps; j++) {
    bool swap = chance(rng) < 0.5;  // either end of a pair may carry the lower code
    b.cells[pairs[j][0]][pairs[j][1]] = swap ? 19 + j : 16 + j;
    b.cells[pairs[j][2]][pairs[j][3]] = swap ? 16 + j : 19 + j;
  }
  std::shuffle(straight.begin(), straight.end(), rng);
  for (int i = 0; i < p.arrows && i < static_cast<int>(straight.size()); i++) {
    auto [x, y] = straight[i];
    int d = s.in_dir[x][y];
    static constexpr int arrow_of_dir[5] = {0, cell_right, cell_left, cell_down, cell_up};
    b.cells[x][y] = arrow_of_dir[d];
  }
  out->board = centred(b);
  out->plan = plan;
  return true;
}
