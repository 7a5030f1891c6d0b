// Screen transitions from screen2[0] (old picture) to screen2[1] (new), one
// step painted per frame by maluj().
#pragma once

class fade {
 public:
  void set_color(int r, int g, int b);
  // After screen2[0] and screen2[1] are filled; a duration below 1, and for
  // blinds a dist1 below 1, count as 1.
  void start();
  void maluj();  // paints the current step; nothing once finished

  int counter = 0;
  float alpha_step = 0;
  float speed1 = 0, speed2 = 0;
  float zoom_step_x = 0, zoom_step_y = 0;
  float line_step = 0;
  int r = 0, g = 0, b = 0;
  int zoom_alpha = 0;
  int finished = 0;
  int duration = 1;  // frames; duration + 1 steps are painted
  int type = 1;      // 1..9
  int dir = 1;
  int dist1 = 1, dist2 = 1;
  double zoom_x0 = 1.0, zoom_y0 = 1.0;
};

extern fade transition;
