// The game's step on the global board: the step test, the undo entry pushed
// as a step starts, the eight-frame walk and the arrival through the rules,
// with the completed and lost flags. The rules themselves live in rules.cpp.
#include "game/moves.h"

#include "core/state.h"
#include "game/levels.h"
#include "game/undo.h"
#include "layout_table.h"

int move_dir, move_frames, move_frames_done;
float marker_frame;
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

// Pixels the marker moves per frame at scale 1: 3 at 20 frames per second.
// Never 0, so a step always ends.
int pixels_per_frame() {
  int p = fps > 0 ? 60 / fps : 0;
  return p > 0 ? p : 1;
}

bool walking(int dir) { return dir >= dir_right && dir <= dir_up; }

// The arrival: the rules' step from the marker's cell and the flags it sets.
unsigned finish_step() {
  const step_result r = take_step(board, marker_cell.x, marker_cell.y, move_dir);
  marker_cell = {r.x, r.y};
  move_dir = 0;
  move_frames_done = 0;
  if (r.events & event_won) level_done = 1;
  if (r.events & event_stuck) level_lost = 1;
  return r.events;
}

}  // namespace

int can_move(int tx, int ty, int dir) { return step_allowed(board, tx, ty, dir) ? 1 : 0; }

bool begin_step(int dir) {
  if (!walking(dir) || !move_allowed(board, marker_cell.x, marker_cell.y, dir)) return false;
  undo_push({board, marker_cell});
  marker_frame = walk_frames[dir].base;
  move_dir = dir;
  move_frames = layout::cell / pixels_per_frame();
  move_frames_done = 0;
  return true;
}

unsigned advance_step() {
  if (!walking(move_dir)) return 0;
  const frame_range& f = walk_frames[move_dir];
  if (marker_frame > f.limit)
    marker_frame = f.base;
  else
    marker_frame += 5.0f / static_cast<float>(fps > 0 ? fps : 20);
  move_frames--;
  move_frames_done++;
  return move_frames <= 0 ? finish_step() : 0;
}

int cell_pixels() { return layout::cell * unit(); }

void marker_pixels(int* x, int* y) {
  const int cell = cell_pixels();
  const int walked = walking(move_dir) ? move_frames_done * pixels_per_frame() * unit() : 0;
  *x = board_x0 + marker_cell.x * cell + dir_dx(move_dir) * walked;
  *y = board_y0 + marker_cell.y * cell + dir_dy(move_dir) * walked;
}
