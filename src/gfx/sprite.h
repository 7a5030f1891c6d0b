// The game's one image class: a picture converted to the display format, a
// float position and a frame grid; it draws itself onto `screen`.
#pragma once
#include <SDL.h>

#include <memory>

class sprite {
 public:
  sprite();
  sprite(const sprite&) = delete;
  sprite& operator=(const sprite&) = delete;
  virtual ~sprite();

  // Loads `name` from the pack (or the plain file prefix + name while the pack
  // directory is empty). Returns 0, or -1 with a message, keeping the previous
  // picture (a failed conversion leaves no picture). Damaged pictures are
  // refused before conversion (see picture_check.h).
  int load(const char* prefix, const char* name, unsigned char colorkey, unsigned char alpha);
  void draw();                      // whole picture at (x, y)
  void draw_frame(int number);      // frame `number`; negative or no columns draws nothing
  void draw_part(int x, int y, int x1, int y1);  // x1 x y1 source rectangle at (x, y)
  void set_alpha(int value);            // per-surface alpha, value modulo 256; none without a picture
  // Frame `number` blended onto `screen` at opacity `value` modulo 256 with
  // its colour-keyed pixels left out: the picture set_alpha(value) then
  // draw_frame(number) gives, within rounding, without changing the surface's
  // alpha. Returns false, drawing nothing, when it cannot: no colour key, not
  // the display's 16-bit format, or full opacity (255); the caller then takes
  // Alpha and draw_frame.
  bool blend_frame(int number, int value);

  float x = 0, y = 0;               // screen position, pixels
  float frame_w = 0, frame_h = 0;   // frame size, pixels
  int width = 0, height = 0;        // picture size, pixels
  SDL_Surface* surface = nullptr;

 private:
  struct frame_runs;                  // opaque runs of every frame, for blend_frame
  std::unique_ptr<frame_runs> runs_;  // built at first use, dropped by Load
  const frame_runs* current_runs();   // built for this picture and frame size, or null
};
