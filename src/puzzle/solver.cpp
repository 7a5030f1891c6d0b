// The level solver and the difficulty measure. Positions are boards plus the
// marker's cell, stepped with the game's own rule functions; positions proven
// lost are remembered by a 64-bit Zobrist key.
//
// The pruning sees the steps still to be made as edges between neighbouring
// cells: a cell left v more times is an end of 2v of them (one fewer under the
// marker), the goal and each teleport end of one. A win is then a walk that
// uses every edge once, from the marker to the goal, so a position is lost
// when no such edge set exists (a flow over the checkerboard colours), when a
// cell that cuts the board cannot be crossed often enough, or when a live cell
// cannot be reached. When the edge set found is connected, its walk is tried
// at once and often wins without any further search.
#include "puzzle/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

constexpr int code_count = cell_teleport_last + 1;
constexpr int cell_count = board_size * board_size;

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

uint64_t key_of(const board_t& b, int x, int y) {
  static const zobrist_keys z;
  uint64_t h = z.marker[x][y];
  for (int cx = 0; cx < board_size; cx++)
    for (int cy = 0; cy < board_size; cy++) {
      int c = b.cells[cx][cy];
      if (c > 0 && c < code_count) h ^= z.cell[cx][cy][c];
    }
  return h;
}

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...: restart lengths that
// waste at most a log factor against the best fixed length.
long luby(unsigned i) {
  for (unsigned k = 1; k < 32; k++) {
    if (i == (1u << k) - 1) return 1L << (k - 1);
    if (i >= (1u << (k - 1)) && i < (1u << k) - 1) return luby(i - (1u << (k - 1)) + 1);
  }
  return 1;
}

unsigned mix(unsigned a, unsigned b, unsigned c) {
  uint64_t h = (uint64_t{a} << 40) ^ (uint64_t{b} << 8) ^ c;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<unsigned>(h);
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
// cell (arrow, start, teleport); the goal is never left in a win.
int leaves_of(int code) {
  if (code <= 0 || code == cell_goal) return 0;
  return is_number(code) ? code : 1;
}

// Times a cell must still be entered from a neighbour (the marker's own cell
// one time fewer). Teleport pairs are entered once between them; each end is
// counted once here, which only makes the tests below weaker, never wrong.
int entries_of(int code, bool marker_here) {
  if (code <= 0 || code == cell_start) return 0;
  int n = is_number(code) ? code : 1;
  return marker_here ? n - 1 : n;
}

// Edges still to be walked at a cell (see the top of the file).
int edge_demand(int code, bool marker_here) {
  if (code <= 0) return 0;
  if (is_number(code)) return 2 * code - (marker_here ? 1 : 0);
  if (is_arrow(code)) return marker_here ? 1 : 2;
  return 1;
}

// May the cell holding `code` share an edge with its neighbour at (dx, dy)?
// An arrow walks only along its own line.
bool edge_fits(int code, int dx, int dy) {
  int d = arrow_dir(code);
  if (d == dir_none) return true;
  return dir_dx(d) * dy == dir_dy(d) * dx;
}

int opposite(int d) {
  constexpr int opp[5] = {dir_none, dir_left, dir_right, dir_up, dir_down};
  return opp[d];
}

// May the edge from (x, y) in `dir` be walked at all, with the marker on
// (mx, my)? Under the marker an arrow only leaves forwards.
bool edge_allowed(const board_t& b, int x, int y, int dir, int mx, int my) {
  int nx = x + dir_dx(dir), ny = y + dir_dy(dir);
  int c = b.at(x, y), o = b.at(nx, ny);
  if (c <= 0 || o <= 0) return false;
  if (!edge_fits(c, dir_dx(dir), dir_dy(dir)) || !edge_fits(o, dir_dx(dir), dir_dy(dir)))
    return false;
  if (x == mx && y == my && is_arrow(c) && arrow_dir(c) != dir) return false;
  if (nx == mx && ny == my && is_arrow(o) && arrow_dir(o) != opposite(dir)) return false;
  return true;
}

// edge_allowed for every cell and direction of one position, worked out once
// for the tests that read it.
struct edge_table {
  unsigned char dirs[board_size][board_size];  // bit d: the edge in direction d
  bool has(int x, int y, int d) const { return (dirs[x][y] >> d) & 1; }
};

// An edge is allowed from both of its ends or from neither, so each is
// tested once, from its left or upper end.
void fill_edges(const board_t& b, int mx, int my, edge_table& e) {
  std::fill(&e.dirs[0][0], &e.dirs[0][0] + cell_count, 0);
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) {
      if (b.cells[x][y] <= 0) continue;
      if (x + 1 < board_size && edge_allowed(b, x, y, dir_right, mx, my)) {
        e.dirs[x][y] = static_cast<unsigned char>(e.dirs[x][y] | 1u << dir_right);
        e.dirs[x + 1][y] = static_cast<unsigned char>(e.dirs[x + 1][y] | 1u << dir_left);
      }
      if (y + 1 < board_size && edge_allowed(b, x, y, dir_down, mx, my)) {
        e.dirs[x][y] = static_cast<unsigned char>(e.dirs[x][y] | 1u << dir_down);
        e.dirs[x][y + 1] = static_cast<unsigned char>(e.dirs[x][y + 1] | 1u << dir_up);
      }
    }
}

// The board as the rules treat it: a teleport whose partner is gone (only a
// damaged level holds one) is an ordinary cell left once, that is a 1.
board_t plain_teleports(const board_t& b) {
  board_t p = b;
  int seen[code_count] = {};
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++)
      if (is_teleport(b.cells[x][y])) seen[b.cells[x][y]]++;
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) {
      int c = b.cells[x][y];
      if (is_teleport(c) && seen[teleport_partner(c)] == 0) p.cells[x][y] = 1;
    }
  return p;
}

// Every live cell can be reached from the marker through cells that can be
// entered, following arrows and teleports, and has enough live neighbours to
// come from and to go to.
bool reach_and_counts_ok(const board_t& b, int mx, int my) {
  bool reached[board_size][board_size] = {};
  int queue[cell_count][2];
  int head = 0, tail = 0;
  auto push = [&](int x, int y) {
    reached[x][y] = true;
    queue[tail][0] = x;
    queue[tail][1] = y;
    tail++;
  };
  push(mx, my);
  while (head < tail) {
    int x = queue[head][0], y = queue[head][1];
    head++;
    int from = b.cells[x][y];
    for (int d = dir_right; d <= dir_up; d++) {
      if (!exit_allowed(from, d)) continue;
      int tx = x + dir_dx(d), ty = y + dir_dy(d);
      if (!on_board(tx, ty)) continue;  // before reached[] is read
      int t = b.at(tx, ty);
      if (t == cell_goal) {
        reached[tx][ty] = true;
        continue;
      }
      if (reached[tx][ty] || !entry_allowed(t, d, 0)) continue;
      push(tx, ty);
      int px = 0, py = 0;
      if (is_teleport(t) && find_partner(b, t, &px, &py) && !reached[px][py]) push(px, py);
    }
  }
  for (int x = 0; x < board_size; x++)
    for (int y = 0; y < board_size; y++) {
      int c = b.cells[x][y];
      if (c <= 0) continue;
      if (!reached[x][y]) return false;
      if (is_teleport(c)) continue;  // the pair's two ends share their counts
      bool marker_here = x == mx && y == my;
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
      if (entries_of(c, marker_here) > supply || leaves_of(c) > room) return false;
    }
  return true;
}

// Cells that cut the board: when taking a cell v away splits the live cells
// into parts, the walk must cross v to reach every part, and each crossing
// uses v's edges: a part holding neither the marker nor the goal needs two
// (in and out again), a part holding one of them needs one, and the part
// holding both needs two (the walk must still visit v and come back).
class cut_cells {
 public:
  bool ok(const board_t& b, int mx, int my, int gx, int gy, const edge_table& e) {
    n_ = 0;
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) {
        id_[x][y] = -1;
        if (b.cells[x][y] <= 0) continue;
        id_[x][y] = n_;
        cx_[n_] = x;
        cy_[n_] = y;
        deg_[n_] = 0;
        n_++;
      }
    for (int v = 0; v < n_; v++) {
      int x = cx_[v], y = cy_[v], c = b.cells[x][y];
      for (int d = dir_right; d <= dir_up; d++)
        if (e.has(x, y, d)) adj_[v][deg_[v]++] = id_[x + dir_dx(d)][y + dir_dy(d)];
      int px = 0, py = 0;
      if (is_teleport(c) && find_partner(b, c, &px, &py)) adj_[v][deg_[v]++] = id_[px][py];
    }
    int root = id_[mx][my], goal = id_[gx][gy];
    if (root < 0 || goal < 0) return false;
    std::fill(disc_, disc_ + n_, -1);
    clock_ = 0;
    walk(root, -1);
    if (clock_ != n_) return false;  // a live cell the marker can never reach
    int goal_t = disc_[goal];
    for (int v = 0; v < n_; v++) {
      int c = b.cells[cx_[v]][cy_[v]];
      if (is_teleport(c)) continue;  // its jump is no edge of its own
      int need = 0, parts = 0;
      bool goal_split = false;
      for (int i = 0; i < deg_[v]; i++) {
        int w = adj_[v][i];
        if (parent_[w] != v || (v != root && low_[w] < disc_[v])) continue;
        bool has_goal = goal_t >= disc_[w] && goal_t < disc_[w] + size_[w];
        goal_split |= has_goal;
        need += has_goal ? 1 : 2;
        parts++;
      }
      if (v != root) {
        if (parts == 0) continue;
        need += (!goal_split && v != goal) ? 2 : 1;  // the part holding the marker
      } else if (parts < 2) {
        continue;
      }
      if (edge_demand(c, v == root) < need) return false;
    }
    return true;
  }

 private:
  int n_ = 0, clock_ = 0;
  int id_[board_size][board_size];
  int cx_[cell_count], cy_[cell_count], deg_[cell_count], adj_[cell_count][5];
  int disc_[cell_count], low_[cell_count], size_[cell_count], parent_[cell_count];

  void walk(int v, int parent) {
    parent_[v] = parent;
    disc_[v] = low_[v] = clock_++;
    size_[v] = 1;
    for (int i = 0; i < deg_[v]; i++) {
      int w = adj_[v][i];
      if (disc_[w] < 0) {
        walk(w, v);
        size_[v] += size_[w];
        low_[v] = std::min(low_[v], low_[w]);
      } else if (w != parent) {
        low_[v] = std::min(low_[v], disc_[w]);
      }
    }
  }
};

// The edge set as a flow from the cells of one colour to the other: each cell
// gets its edge demand, each allowed neighbour pair any number of edges (one
// at an arrow). After a successful `feasible`, `walk_steps` turns a connected
// edge set into the steps of a walk from the marker.
class edge_flow {
 public:
  bool feasible(const board_t& b, int mx, int my, const edge_table& e) {
    std::fill(&tree_[0][0][0], &tree_[0][0][0] + cell_count * 2, 0);
    return solve(b, mx, my, e);
  }

  // Tries to find a connected edge set: first a spanning tree of the live
  // cells grown from the marker (each tree edge walked at least once, cells
  // with the most edges left taken in first so they can branch), then the
  // flow for the rest. Returns the steps of its walk, or "" when this tree
  // leaves no flow. `salt` varies the tree between tries.
  std::string connected_walk(const board_t& b, int mx, int my, unsigned salt, const edge_table& e) {
    std::fill(&tree_[0][0][0], &tree_[0][0][0] + cell_count * 2, 0);
    int left[board_size][board_size];
    bool in[board_size][board_size] = {};
    int live = 0;
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) {
        left[x][y] = edge_demand(b.cells[x][y], x == mx && y == my);
        live += left[x][y] > 0;
      }
    in[mx][my] = true;
    for (int added = 1; added < live; added++) {
      int best = -1, bx = 0, by = 0, bd = 0;
      bool jump = false;
      for (int x = 0; x < board_size && !jump; x++)
        for (int y = 0; y < board_size && !jump; y++) {
          if (!in[x][y]) continue;
          int px = 0, py = 0;
          int c = b.cells[x][y];
          if (is_teleport(c) && find_partner(b, c, &px, &py) && !in[px][py]) {
            bx = px;
            by = py;
            jump = true;  // a jump joins the pair's ends for free
            break;
          }
          if (left[x][y] < 1) continue;
          for (int d = dir_right; d <= dir_up; d++) {
            int nx = x + dir_dx(d), ny = y + dir_dy(d);
            if (!on_board(nx, ny) || in[nx][ny] || left[nx][ny] < 1) continue;
            if (!e.has(x, y, d)) continue;
            int score = left[nx][ny] * 64 + left[x][y] * 4 +
                        static_cast<int>(mix(salt, static_cast<unsigned>(nx * 10 + ny), 0) % 4);
            if (score > best) {
              best = score;
              bx = x;
              by = y;
              bd = d;
            }
          }
        }
      if (jump) {
        in[bx][by] = true;
        continue;
      }
      if (best < 0) return "";
      int nx = bx + dir_dx(bd), ny = by + dir_dy(bd);
      tree_edge(bx, by, bd)++;
      left[bx][by]--;
      left[nx][ny]--;
      in[nx][ny] = true;
    }
    if (!solve(b, mx, my, e)) return "";
    return walk_steps(b, mx, my);
  }

 private:
  bool solve(const board_t& b, int mx, int my, const edge_table& e) {
    n_ = 2;  // 0 source, 1 sink
    m_ = 0;
    pairs_ = 0;
    std::fill(head_, head_ + max_nodes, -1);
    int need_black = 0, need_white = 0;
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) {
        node_[x][y] = -1;
        int full = edge_demand(b.cells[x][y], x == mx && y == my);
        if (full == 0) continue;
        int dem = full;
        for (int d = dir_right; d <= dir_up; d++) dem -= tree_edge(x, y, d);
        if (dem < 0) return false;
        int v = n_++;
        node_[x][y] = v;
        cell_x_[v] = x;
        cell_y_[v] = y;
        if (dem == 0) continue;
        if ((x + y) % 2 == 0) {
          add(0, v, dem);
          need_black += dem;
        } else {
          add(v, 1, dem);
          need_white += dem;
        }
      }
    if (need_black != need_white) return false;
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) {
        if ((x + y) % 2 != 0 || node_[x][y] < 0) continue;
        for (int d = dir_right; d <= dir_up; d++) {
          if (!e.has(x, y, d)) continue;
          int nx = x + dir_dx(d), ny = y + dir_dy(d);
          int cap = (is_arrow(b.cells[x][y]) || is_arrow(b.cells[nx][ny])) ? 1 : 1000;
          pair_edge_[pairs_] = m_;
          pair_tree_[pairs_++] = tree_edge(x, y, d);
          add(node_[x][y], node_[nx][ny], cap - tree_edge(x, y, d));
        }
      }
    return max_flow() == need_black;
  }

 public:
  // The steps of a walk from the marker using every edge of the flow once,
  // with teleport jumps between pair ends; empty when the edge set is not
  // connected. The walk may still break an arrow's way: the caller replays it.
  std::string walk_steps(const board_t& b, int mx, int my) {
    // Multigraph over flow nodes: grid edges with their multiplicity, and a
    // jump edge between the two ends of each teleport pair.
    for (int v = 0; v < n_; v++) out_[v].clear();
    edges_.clear();
    for (int i = 0; i < pairs_; i++) {
      int e = pair_edge_[i];
      int u = to_[e ^ 1], w = to_[e], f = cap_[e ^ 1] + pair_tree_[i];
      for (int k = 0; k < f; k++) link(u, w, false);
    }
    for (int v = 2; v < n_; v++) {
      int c = b.cells[cell_x_[v]][cell_y_[v]];
      int px = 0, py = 0;
      if (c >= 16 && c <= 18 && find_partner(b, c, &px, &py) && node_[px][py] >= 0)
        link(v, node_[px][py], true);
    }
    // Hierholzer's walk from the marker.
    std::vector<int>& stack = stack_;
    std::vector<int>& via = via_;
    std::vector<int>& trail = trail_;
    std::vector<int>& trail_via = trail_via_;
    std::vector<std::size_t>& next = next_edge_;
    std::vector<char>& used = used_;
    stack.assign(1, node_[mx][my]);
    via.assign(1, -1);
    trail.clear();
    trail_via.clear();
    next.assign(static_cast<std::size_t>(n_), 0);
    used.assign(edges_.size(), 0);
    while (!stack.empty()) {
      int v = stack.back();
      auto& list = out_[v];
      std::size_t& i = next[static_cast<std::size_t>(v)];
      while (i < list.size() && used[static_cast<std::size_t>(list[i])]) i++;
      if (i == list.size()) {
        trail.push_back(v);
        trail_via.push_back(via.back());
        stack.pop_back();
        via.pop_back();
        continue;
      }
      int e = list[i];
      used[static_cast<std::size_t>(e)] = 1;
      const auto& ed = edges_[static_cast<std::size_t>(e)];
      stack.push_back(ed.a == v ? ed.b : ed.a);
      via.push_back(e);
    }
    if (trail.size() != edges_.size() + 1) return "";  // not connected
    std::string steps;
    for (std::size_t k = trail.size() - 1; k > 0; k--) {
      int e = trail_via[k - 1];
      if (edges_[static_cast<std::size_t>(e)].jump) continue;
      int from = trail[k], to = trail[k - 1];
      int dx = cell_x_[to] - cell_x_[from], dy = cell_y_[to] - cell_y_[from];
      for (int d = dir_right; d <= dir_up; d++)
        if (dir_dx(d) == dx && dir_dy(d) == dy) steps += dir_letter(d);
    }
    return steps;
  }

 private:
  static constexpr int max_nodes = cell_count + 2;
  static constexpr int max_edges = 2 * (cell_count * 2 + cell_count);
  struct multi_edge {
    int a, b;
    bool jump;
  };
  int n_ = 0, m_ = 0, pairs_ = 0;
  int node_[board_size][board_size];
  int cell_x_[max_nodes], cell_y_[max_nodes];
  int head_[max_nodes], next_[max_edges], to_[max_edges], cap_[max_edges];
  int level_[max_nodes], it_[max_nodes];
  int pair_edge_[cell_count * 2], pair_tree_[cell_count * 2];
  int tree_[board_size][board_size][2];  // tree edges to the right and down

  // Tree edges between (x, y) and its neighbour in `dir`; 0 off the board.
  int& tree_edge(int x, int y, int dir) {
    static int none;
    none = 0;
    if (dir == dir_left) x--;
    if (dir == dir_up) y--;
    if (!on_board(x, y)) return none;
    return tree_[x][y][dir == dir_right || dir == dir_left ? 0 : 1];
  }
  std::vector<int> out_[max_nodes];
  std::vector<multi_edge> edges_;
  // walk_steps' work lists, kept between calls to spare their allocations.
  std::vector<int> stack_, via_, trail_, trail_via_;
  std::vector<std::size_t> next_edge_;
  std::vector<char> used_;

  void link(int u, int w, bool jump) {
    int e = static_cast<int>(edges_.size());
    edges_.push_back({u, w, jump});
    out_[u].push_back(e);
    out_[w].push_back(e);
  }

  void add(int u, int v, int cap) {
    to_[m_] = v;
    cap_[m_] = cap;
    next_[m_] = head_[u];
    head_[u] = m_++;
    to_[m_] = u;
    cap_[m_] = 0;
    next_[m_] = head_[v];
    head_[v] = m_++;
  }

  bool bfs() {
    std::fill(level_, level_ + n_, -1);
    int queue[max_nodes];
    int qh = 0, qt = 0;
    level_[0] = 0;
    queue[qt++] = 0;
    while (qh < qt) {
      int u = queue[qh++];
      for (int e = head_[u]; e >= 0; e = next_[e])
        if (cap_[e] > 0 && level_[to_[e]] < 0) {
          level_[to_[e]] = level_[u] + 1;
          queue[qt++] = to_[e];
        }
    }
    return level_[1] >= 0;
  }

  int dfs(int u, int f) {
    if (u == 1) return f;
    for (int& e = it_[u]; e >= 0; e = next_[e]) {
      int v = to_[e];
      if (cap_[e] <= 0 || level_[v] != level_[u] + 1) continue;
      int got = dfs(v, std::min(f, cap_[e]));
      if (got > 0) {
        cap_[e] -= got;
        cap_[e ^ 1] += got;
        return got;
      }
    }
    return 0;
  }

  int max_flow() {
    int total = 0;
    while (bfs()) {
      std::copy(head_, head_ + n_, it_);
      while (int f = dfs(0, 1 << 30)) total += f;
    }
    return total;
  }
};

// The search keeps the positions it has proven lost from one run to the next,
// so the alternatives along one level share what was learnt.
struct searcher {
  long budget = 0;
  long nodes = 0;
  int gx = 0, gy = 0;
  std::unordered_set<uint64_t> lost;
  std::string path;
  bool out_of_budget = false;
  unsigned salt = 0;  // odd: steps in a shuffled order
  cut_cells cuts;
  edge_flow flow;
  edge_table edges;

  // A search that takes a wrong first turn can spend its whole budget in one
  // lost corner, so the search restarts in slices of Luby lengths, every
  // other slice in a shuffled order, keeping what it has proven lost.
  solve_result run(const board_t& b, int x, int y, long node_budget) {
    begin(b, x, y, node_budget, 0);
    resume(node_budget);
    return result;
  }

  // The search of one position, run a slice at a time (see run): begin,
  // then resume until `finished`. A `slice_cap` above 0 bounds the slices.
  board_t root;
  int root_x = 0, root_y = 0;
  long total_budget = 0, spent = 0, slice_cap = 0;
  unsigned round = 0;
  bool finished = true;
  solve_result result;

  void begin(const board_t& b, int x, int y, long node_budget, long cap) {
    result = solve_result{};
    spent = 0;
    round = 0;
    slice_cap = cap;
    root = b;
    root_x = x;
    root_y = y;
    total_budget = node_budget;
    finished = !on_board(x, y) || !find_goal(b, &gx, &gy);
    if (finished) result.status = solve_none;
  }

  // Whole slices until at least `nodes` more positions are spent or the
  // search has finished; true once it has.
  bool resume(long nodes) {
    const long stop_at = spent + nodes;
    while (!finished && spent < stop_at) {
      long slice = std::min(total_budget - spent, 200 * luby(round + 1));
      if (slice_cap > 0) slice = std::min(slice, slice_cap);
      budget = slice;
      this->nodes = 0;
      salt = round;
      round++;
      path.clear();
      out_of_budget = false;
      bool won = search(root, root_x, root_y);
      spent += this->nodes > slice ? slice : this->nodes;
      if (won || !out_of_budget || spent >= total_budget) {
        finished = true;
        result.nodes = spent;
        result.status = won ? solve_found : out_of_budget ? solve_gave_up : solve_none;
        if (won) result.solution = path;
      }
    }
    result.nodes = spent;
    return finished;
  }

  // Plays `steps` from (b, x, y); true when they are all allowed and win.
  static bool wins(board_t b, int x, int y, const std::string& steps) {
    for (char c : steps) {
      int d = dir_from_letter(c);
      if (!move_allowed(b, x, y, d)) return false;
      apply_step(b, &x, &y, d);
    }
    return level_complete(b);
  }

  // True when the position can be won; `path` then holds the steps to it.
  bool search(const board_t& b, int x, int y) {
    if (level_complete(b)) return true;
    if (++nodes > budget) {
      out_of_budget = true;
      return false;
    }
    uint64_t k = key_of(b, x, y);
    if (lost.count(k)) return false;
    board_t plain = plain_teleports(b);
    bool open = plain.at(gx, gy) == cell_goal && !(x == gx && y == gy) &&
                reach_and_counts_ok(plain, x, y);
    if (open) {
      fill_edges(plain, x, y, edges);
      open = cuts.ok(plain, x, y, gx, gy, edges) && flow.feasible(plain, x, y, edges);
    }
    if (open) {
      std::string walk = flow.walk_steps(plain, x, y);
      if (walk.empty() && nodes == 1) walk = flow.connected_walk(plain, x, y, salt, edges);
      if (!walk.empty() && wins(b, x, y, walk)) {
        path += walk;
        return true;
      }
      if (try_steps(b, x, y)) return true;
      if (out_of_budget) return false;
    }
    lost.insert(k);
    return false;
  }

  // Every allowed step, the most constrained target first: the one with the
  // fewest steps left in its other neighbours, which must lead back into it.
  bool try_steps(const board_t& b, int x, int y) {
    int order[4], score[4], n = 0;
    for (int d = dir_right; d <= dir_up; d++) {
      if (!move_allowed(b, x, y, d)) continue;
      int tx = x + dir_dx(d), ty = y + dir_dy(d);
      int around = 0;
      for (int e = dir_right; e <= dir_up; e++) {
        int ox = tx + dir_dx(e), oy = ty + dir_dy(e);
        if (!(ox == x && oy == y)) around += leaves_of(b.at(ox, oy));
      }
      if (salt % 2) around = static_cast<int>(mix(salt, static_cast<unsigned>(nodes), static_cast<unsigned>(d)) % 1000);
      int i = n++;
      for (; i > 0 && score[i - 1] > around; i--) {
        score[i] = score[i - 1];
        order[i] = order[i - 1];
      }
      score[i] = around;
      order[i] = d;
    }
    for (int i = 0; i < n; i++) {
      int d = order[i];
      board_t next = b;
      int nx = x, ny = y;
      apply_step(next, &nx, &ny, d);
      path.push_back(dir_letter(d));
      if (search(next, nx, ny)) return true;
      path.pop_back();
      if (out_of_budget) return false;
    }
    return false;
  }
};

// Counts the positions reachable from (b, x, y), up to `cap`; `won` tells
// whether a win was met on the way (the count then stops).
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

struct stepwise_solver::search_state : searcher {};

stepwise_solver::stepwise_solver() : s_(std::make_unique<search_state>()) {}
stepwise_solver::~stepwise_solver() = default;

void stepwise_solver::start(const board_t& b, int x, int y, long node_budget) {
  s_->begin(b, x, y, node_budget, slice_nodes);
}

bool stepwise_solver::run(long nodes) { return s_->resume(nodes); }

bool stepwise_solver::finished() const { return s_->finished; }

const solve_result& stepwise_solver::result() const { return s_->result; }

solve_result solve_from(const board_t& b, int x, int y, long node_budget) {
  searcher s;
  return s.run(b, x, y, node_budget);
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

level_measure measure_level(const board_t& b, const std::string& solution, long branch_cap,
                            long alt_budget) {
  level_measure m;
  board_t cur = b;
  int x = 0, y = 0;
  if (!find_start(cur, &x, &y)) return m;
  m.steps = static_cast<int>(solution.size());
  searcher s;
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
      solve_result r = s.run(alt, ax, ay, alt_budget);
      m.nodes += r.nodes;
      if (r.status == solve_found) continue;  // another way on: a free choice
      losing++;
      if (r.status == solve_gave_up) m.unresolved++;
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
