// Screen transitions from back_buffer[0] (old picture) to back_buffer[1] (new), one
// step painted per frame by paint_step().
#pragma once
#include "platform/video.h"

// Kinds of transition (the `type` field).
enum fade_type {
  fade_cross = 1,           // the new picture fades in over the old one
  fade_slide_cross = 2,     // the new picture slides in while it fades in
  fade_to_color = 3,        // the colour of set_color fades in
  fade_slide_to_color = 4,  // the colour slides in while it fades in
  fade_slide = 5,           // the new picture slides in, opaque
  fade_zoom = 6,            // a scaled copy grows to full size, fading in with zoom_alpha
  fade_wipe = 7,            // revealed line by line, its edge line stretched over the rest
  fade_interlace = 8,       // every second line, from both edges at once
  fade_blinds = 9,          // dist1 strips growing side by side
};

// Directions of the slides and the zoom (the `dir` field): where the new
// picture comes from. The straight ones slide dist1 pixels; the diagonal ones
// slide dist1 along y and dist2 along x (5, 6), or the other way round (7, 8).
enum slide_dir {
  from_below = 1,
  from_above = 2,
  from_right = 3,
  from_left = 4,
  from_below_right = 5,
  from_above_right = 6,
  from_above_right_alt = 7,
  from_above_left = 8,
};

// Directions of the wipe, the interlaced reveal and the blinds (the `dir`
// field): which lines are drawn and from which edge they grow. The interlaced
// reveal takes rows (rows_from_top) or columns (columns_from_left) from both
// edges at once and draws nothing for the other two.
enum line_dir {
  rows_from_top = 1,
  rows_from_bottom = 2,
  columns_from_left = 3,
  columns_from_right = 4,
};

class fade {
 public:
  void set_color(int r, int g, int b);
  // After back_buffer[0] and back_buffer[1] are filled; a duration below 1, and for
  // blinds a dist1 below 1, count as 1.
  void start();
  void paint_step();  // paints the current step; nothing once finished

  int counter = 0;
  float alpha_step = 0;
  float speed1 = 0, speed2 = 0;
  float zoom_step_x = 0, zoom_step_y = 0;
  float line_step = 0;
  int r = 0, g = 0, b = 0;
  int zoom_alpha = 0;
  int finished = 0;
  int duration = 1;  // frames; duration + 1 steps are painted
  int type = fade_cross;  // a fade_type
  int dir = 1;            // a slide_dir or a line_dir, by type
  int dist1 = 1, dist2 = 1;
  double zoom_x0 = 1.0, zoom_y0 = 1.0;
};

extern fade transition;

// Leaves a transition field as the last transition set it.
constexpr int keep = -1;

// One transition's settings; a `keep` field is not written.
struct fade_settings {
  int type, duration, dir, dist1, dist2;
};

// Writes the given fields into `transition` and starts it.
void start_fade(const fade_settings& s);

// The two pictures of a transition: keeps the picture on screen in
// back_buffer[0], lets `draw_new` paint the new one onto the screen, keeps
// that in back_buffer[1] and shows the old picture again. When `wanted` is
// false (the frame's choice left the step being built) it returns false and
// leaves the screen as `draw_new` left it; the caller then starts no
// transition.
template <class Draw>
bool prepare_pictures(Draw draw_new, bool wanted = true) {
  screen_to_buffer(0);
  draw_new();
  if (!wanted) return false;
  screen_to_buffer(1);
  buffer_to_screen(0);
  return true;
}

// Moves a scene's step on to `next` once the running transition has
// finished (a scene waits so for every transition it starts).
template <class Step>
void when_finished(Step& step, Step next) {
  if (transition.finished) step = next;
}
