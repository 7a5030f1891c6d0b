// The board picture that play frames reuse: the backdrop, panel and tiles as
// last drawn, in a surface of the display's format, with what they were drawn
// from. The board drawing (game/draw.cpp) copies it whole and redraws only
// the cells that changed since. A display surface like the transition's back
// buffers, it lives beside them and the loaded pictures.
#pragma once
#include <SDL.h>

#include "puzzle/rules.h"

struct board_picture {
  SDL_Surface* picture = nullptr;
  board_t shows;
  bool stale = true;  // the group pictures were loaded since it was drawn
  SDL_Surface* display = nullptr;
  SDL_Surface* sources[3] = {};
  int origin_x = 0, origin_y = 0, scale = 0;
};
extern board_picture kept_board;
