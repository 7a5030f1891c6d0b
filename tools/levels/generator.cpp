// The level generator: a weighted random walk inside a box plans one solution;
// the cells it leaves become numbers, its straight single passes arrows and
// its jumps teleport pairs. The solver then judges the candidate.
#include "levels/generator.h"

#include <algorithm>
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
  int x = 0, y = 0;                  // the walker
  int last_dir = 0;                  // direction of the walker's last step

  bool in_box(int cx, int cy) const { return cx >= x0 && cy >= y0 && cx < x0 + w && cy < y0 + h; }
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

}  // namespace

bool generate_candidate(const gen_params& p, std::mt19937& rng, gen_candidate* out) {
  walk_state s;
  s.w = std::clamp(p.box_w, 2, board_size);
  s.h = std::clamp(p.box_h, 2, board_size);
  s.x0 = pick(rng, board_size - s.w + 1);
  s.y0 = pick(rng, board_size - s.h + 1);
  for (int i = 0; i < p.hubs; i++) s.hub[s.x0 + pick(rng, s.w)][s.y0 + pick(rng, s.h)] = true;
  s.x = s.x0 + pick(rng, s.w);
  s.y = s.y0 + pick(rng, s.h);
  s.role[s.x][s.y] = role_start;
  std::string plan;
  int distinct = 1, revisits = 0, jumps = 0;
  int teleports = std::clamp(p.teleports, 0, 3);
  int pairs[3][4];  // entrance x, y and landing x, y of each jump

  while (true) {
    int new_left = p.cells - 1 - distinct;  // the goal comes last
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
    if (total <= 0) return false;
    double r = chance(rng) * total;
    int d = dir_right;
    for (; d < dir_up; d++) {
      if (r < weights[d]) break;
      r -= weights[d];
    }
    while (weights[d] <= 0) d--;  // rounding at the top end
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

  // The goal: a fresh neighbour of the walk's last cell.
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
  out->board = b;
  out->plan = plan;
  return true;
}
