// The game's one image class: a picture converted to the display format, a
// float position and a frame grid; it draws itself onto `screen`.
#pragma once
#include <SDL.h>

class sprite {
 public:
  sprite() = default;
  sprite(const sprite&) = delete;
  sprite& operator=(const sprite&) = delete;
  virtual ~sprite();

  // Loads `name` from the pack (or the plain file prefix + name while the pack
  // directory is empty). Returns 0, or -1 with a message, keeping the previous
  // picture (a failed conversion leaves no picture).
  int Load(const char* prefix, const char* name, unsigned char colorkey, unsigned char alpha);
  void Blit();                      // whole picture at (x, y)
  void ChooseBlit(int number);      // frame `number`; negative or no columns draws nothing
  void BlitPart(int x, int y, int x1, int y1);  // x1 x y1 source rectangle at (x, y)
  void Alpha(int value);            // per-surface alpha, value modulo 256; none without a picture

  float x = 0, y = 0;               // screen position, pixels
  float frame_w = 0, frame_h = 0;   // frame size, pixels
  int width = 0, height = 0;        // picture size, pixels
  SDL_Surface* surface = nullptr;
};
