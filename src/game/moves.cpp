// The game's step on the level in play: the step test, the eight-frame walk
// and the arrival through the rules, whose result becomes the history's
// current state, with the completed and lost flags. The rules themselves live in rules.cpp.
#include "game/moves.h"

#include "core/pacing.h"
#include "platform/video.h"
#include "core/state.h"
#include "layout_table.h"

namespace {

// Marker frames per direction (1..4): the first frame of its walk cycle and
// the highest frame the cycle may reach before it starts again.
struct frame_range {
  float base, limit;
};
constexpr frame_range walk_frames[5] = {{0, 0}, {0, 4}, {5, 9}, {10, 14}, {15, 19}};


// Layout multiplier; a missing configuration (scale 0) plays at scale 1.
int unit() {
  const int s = screen_scale();
  return s > 0 ? s : 1;
}

// Pixels the marker moves per frame at scale 1: 3 at 20 frames per second.
// Never 0, so a step always ends.
int pixels_per_frame() {
  int p = get_frame_rate() > 0 ? 60 / get_frame_rate() : 0;
  return p > 0 ? p : 1;
}

bool walking(int dir) { return dir >= dir_right && dir <= dir_up; }

// The arrival: the rules' step from the marker's cell and the flags it sets.
unsigned finish_step(level_in_play& play) {
  play_state next = play.history.current();
  const step_result r = take_step(next.board, next.marker.x, next.marker.y, play.step.dir);
  next.marker = {r.x, r.y};
  play.history.push(next);
  play.step.dir = dir_none;
  play.step.frames_done = 0;
  if (r.events & event_won) play.won = true;
  if (r.events & event_stuck) play.stuck = true;
  return r.events;
}

}  // namespace

int can_move(const level_in_play& play, int tx, int ty, int dir) {
  return step_allowed(play.board(), tx, ty, dir) ? 1 : 0;
}

bool begin_step(level_in_play& play, int dir) {
  const cell_pos at = play.marker();
  if (!walking(dir) || !move_allowed(play.board(), at.x, at.y, dir)) return false;
  play.marker_frame = walk_frames[dir].base;
  play.step.dir = dir;
  play.step.frames_left = layout::cell / pixels_per_frame();
  play.step.frames_done = 0;
  return true;
}

unsigned advance_step(level_in_play& play) {
  step_in_progress& step = play.step;
  if (!walking(step.dir)) return 0;
  const frame_range& f = walk_frames[step.dir];
  if (play.marker_frame > f.limit)
    play.marker_frame = f.base;
  else
    play.marker_frame += 5.0f / static_cast<float>(get_frame_rate() > 0 ? get_frame_rate() : 20);
  step.frames_left--;
  step.frames_done++;
  return step.frames_left <= 0 ? finish_step(play) : 0;
}

bool can_undo(const level_in_play& play) { return play.history.can_undo() && play.step.dir == 0; }

bool can_redo(const level_in_play& play) { return play.history.can_redo() && play.step.dir == 0; }

int cell_pixels() { return layout::cell * unit(); }

void marker_pixels(const level_in_play& play, int* x, int* y) {
  const int cell = cell_pixels();
  const int dir = play.step.dir;
  const int walked = walking(dir) ? play.step.frames_done * pixels_per_frame() * unit() : 0;
  *x = board_x0 + play.marker().x * cell + dir_dx(dir) * walked;
  *y = board_y0 + play.marker().y * cell + dir_dy(dir) * walked;
}
