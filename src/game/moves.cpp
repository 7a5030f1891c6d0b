// The game's steps on the global board: the step test with its undo entry,
// the eight-frame step animation, the arrival (the rules' step, the burst)
// and the completed and lost tests. The rules themselves live in rules.cpp.
#include "game/moves.h"

#include "audio/audio.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/undo.h"
#include "gfx/assets.h"
#include "gfx/particles.h"
#include "layout_table.h"

int move_dir, move_frames;
float marker_frame;
int cells_left, last_cell;
int level_done, level_lost;

namespace {

// Marker frames per direction (1..4): the first frame of its walk cycle and
// the highest frame the cycle may reach before it starts again.
struct frame_range {
  float base, limit;
};
constexpr frame_range walk_frames[5] = {{0, 0}, {0, 4}, {5, 9}, {10, 14}, {15, 19}};

// Layout multiplier; a missing configuration (scale 0) plays at scale 1.
int unit() { return scale > 0 ? scale : 1; }
int cell_pixels() { return layout::cell * unit(); }

// Pixels the marker moves per frame at scale 1: 3 at 20 frames per second.
// Never 0, so a step always ends.
int pixels_per_frame() {
  int p = fps > 0 ? 60 / fps : 0;
  return p > 0 ? p : 1;
}

void step_frame(int dir) {
  const frame_range& f = walk_frames[dir];
  if (marker_frame > f.limit)
    marker_frame = f.base;
  else
    marker_frame += 5.0f / static_cast<float>(fps > 0 ? fps : 20);
  move_frames--;
  int d = pixels_per_frame() * unit();
  img_marker.x += static_cast<float>(dir_dx(dir) * d);
  img_marker.y += static_cast<float>(dir_dy(dir) * d);
  if (move_frames <= 0) finish_step();
}

}  // namespace

void count_cells() {
  cells_left = count_live(board, &last_cell);
  if (cells_left == 1 && last_cell == cell_goal) level_done = 1;
}

int can_move(int tx, int ty, int dir, int record) {
  if (tx < 0 || ty < 0) return 0;
  int ox = tx - dir_dx(dir), oy = ty - dir_dy(dir);
  int origin = board.at(ox, oy);
  if (!exit_allowed(origin, dir)) return 0;
  if (board.at(tx, ty) == cell_goal) count_cells();  // the goal's test refreshes cells_left
  int allowed = step_allowed(board, tx, ty, dir) ? 1 : 0;
  if (record != 1) return allowed;
  move_dir = 0;
  move_frames = 0;
  if (allowed)
    undo_push(origin, ox, oy, marker_cell, tx, ty, board.at(tx, ty));
  return allowed;
}

void start_step(int dir) {
  if (dir < dir_right || dir > dir_up) return;
  marker_frame = walk_frames[dir].base;
  move_dir = dir;
  move_frames = layout::cell / pixels_per_frame();
}

void step_right() { step_frame(dir_right); }
void step_left() { step_frame(dir_left); }
void step_down() { step_frame(dir_down); }
void step_up() { step_frame(dir_up); }

void finish_step() {
  snd_step.play(1, 0);
  const cell_pos left = marker_cell;
  int x = left.x, y = left.y;
  apply_step(board, &x, &y, move_dir);
  put_marker(x, y);  // exactly on the cell, whatever the frame rate
  spawn_burst(left.x * cell_pixels(), left.y * cell_pixels());
  move_dir = 0;
  check_stuck();
}

void check_stuck() {
  count_cells();
  if (stuck_at(board, marker_cell.x, marker_cell.y)) level_lost = 1;
}
