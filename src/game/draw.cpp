// Board drawing: the level group's pictures, the level-intro picture, the
// backdrop and panel of every screen layout, the 100 cells and the marker,
// and the copy of the drawn board that play frames reuse. Everything is drawn
// straight onto `screen`; the scene flips.
#include "game/draw.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "assets_table.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "gfx/assets.h"
#include "gfx/board_picture.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"

namespace {
constexpr int cell_px = layout::cell;         // pixels at scale 1
constexpr int board_px = layout::board_side;  // pixels at scale 1

// The panel fills the screen; the backdrop lies under the board.
void draw_panel_then_board_backdrop() {
  img_panel.draw();
  img_backdrop.x = static_cast<float>(board_x0);
  img_backdrop.y = static_cast<float>(board_y0);
  img_backdrop.draw();
}

// 320 x 240: the right 80 columns show the same strip of the panel picture.
void draw_right_strip() {
  const int s = scale;
  img_panel.x = static_cast<float>(board_px * s);
  img_panel.draw_part(board_px * s, 0, 80 * s, board_px * s);
  img_backdrop.draw();
}

// 320 x scale high: the bottom 80 rows show the same strip of the panel.
void draw_bottom_strip() {
  const int s = scale;
  img_panel.y = static_cast<float>(board_px * s);
  img_panel.draw_part(0, board_px * s, board_px * s, 80 * s);
  img_backdrop.draw();
}

SDL_Rect clamp_to(const SDL_Surface* s, int x, int y, int w, int h) {
  const int x1 = x < 0 ? 0 : x, y1 = y < 0 ? 0 : y;
  const int x2 = x + w > s->w ? s->w : x + w, y2 = y + h > s->h ? s->h : y + h;
  SDL_Rect r = {static_cast<Sint16>(x1), static_cast<Sint16>(y1), 0, 0};
  if (x2 > x1 && y2 > y1) {
    r.w = static_cast<Uint16>(x2 - x1);
    r.h = static_cast<Uint16>(y2 - y1);
  }
  return r;
}

// Copies rectangle r between two surfaces of one pixel format, row by row.
void copy_rect(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
  if (r.w == 0 || r.h == 0) return;
#ifdef __EMSCRIPTEN__
  // In a browser every surface is a canvas that a lock reads back whole: a
  // blit copies on the canvases instead.
  SDL_Rect s = r, d = r;
  SDL_BlitSurface(from, &s, to, &d);
  return;
#endif
  const bool lock_from = SDL_MUSTLOCK(from), lock_to = SDL_MUSTLOCK(to);
  if (lock_from && SDL_LockSurface(from) < 0) return;
  if (lock_to && SDL_LockSurface(to) < 0) {
    if (lock_from) SDL_UnlockSurface(from);
    return;
  }
  const int bpp = from->format->BytesPerPixel, bytes = r.w * bpp;
  const Uint8* src = static_cast<const Uint8*>(from->pixels) + r.y * from->pitch + r.x * bpp;
  Uint8* dst = static_cast<Uint8*>(to->pixels) + r.y * to->pitch + r.x * bpp;
  for (int row = 0; row < r.h; row++, src += from->pitch, dst += to->pitch)
    memcpy(dst, src, bytes);
  if (lock_to) SDL_UnlockSurface(to);
  if (lock_from) SDL_UnlockSurface(from);
}

bool same_size_and_format(const SDL_Surface* a, const SDL_Surface* b) {
  return a->w == b->w && a->h == b->h && same_format(a->format, b->format, alpha_mask::compared);
}

bool kept_board_fits() {
  return kept_board.picture && !kept_board.stale && kept_board.display == screen &&
         same_size_and_format(kept_board.picture, screen) &&
         kept_board.sources[0] == img_panel.surface &&
         kept_board.sources[1] == img_backdrop.surface &&
         kept_board.sources[2] == img_tiles.surface && kept_board.origin_x == board_x0 &&
         kept_board.origin_y == board_y0 && kept_board.scale == scale;
}

// Draws the whole board onto the screen and keeps a copy of it.
void keep_new_board(const board_t& board) {
  draw_backdrop();
  draw_tiles(board);
  if (kept_board.picture && !same_size_and_format(kept_board.picture, screen)) {
    SDL_FreeSurface(kept_board.picture);
    kept_board.picture = nullptr;
  }
  if (!kept_board.picture) {
    const SDL_PixelFormat* f = screen->format;
    kept_board.picture = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, f->BitsPerPixel,
                                              f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!kept_board.picture) return;  // the board is still drawn, only not kept
  }
  copy_rect(screen, kept_board.picture, clamp_to(screen, 0, 0, screen->w, screen->h));
  kept_board.shows = board;
  kept_board.stale = false;
  kept_board.display = screen;
  kept_board.sources[0] = img_panel.surface;
  kept_board.sources[1] = img_backdrop.surface;
  kept_board.sources[2] = img_tiles.surface;
  kept_board.origin_x = board_x0;
  kept_board.origin_y = board_y0;
  kept_board.scale = scale;
}

// Redraws one cell as the full drawing would leave it, clipped to the cell,
// and keeps it.
void redraw_cell(const board_t& board, int x, int y) {
  const int step = cell_px * scale;
  const SDL_Rect cell = clamp_to(screen, board_x0 + x * step, board_y0 + y * step, step, step);
  if (cell.w == 0) return;
  SDL_Rect clip = cell;
  SDL_SetClipRect(screen, &clip);
  draw_backdrop();
  img_tiles.x = static_cast<float>(board_x0 + x * step);
  img_tiles.y = static_cast<float>(board_y0 + y * step);
  img_tiles.draw_frame(board[x][y] - 1);
  SDL_SetClipRect(screen, nullptr);
  copy_rect(screen, kept_board.picture, cell);
}
}  // namespace

static_assert(asset::tiles_count * 10 == level_count && asset::backdrops_count * 10 == level_count,
              "one tile sheet and one backdrop a group of ten levels");

void load_group_images(int number) {
  if (number >= 1 && number <= level_count) {
    const int group = level_group(number);
    img_backdrop.load(data_dir_c, asset::backdrops[group - 1], 0, 0);
    img_tiles.load(data_dir_c, asset::tiles[group - 1], 0, 0);
  }
  kept_board.stale = true;
  img_tiles.frame_w = img_tiles.frame_h = static_cast<float>(cell_px * scale);
}

void draw_level_intro(int number) {
  img_level_intro.draw();
  font_level_number.x = 0;
  font_level_number.y = static_cast<float>(layout::level_number_y * scale);
  font_level_number.print(int_to_text(number), text_align::centre, 0, 0);
}

void draw_backdrop() {
  switch (screen_layout().panel) {
    case layout::panel_kind::column:
    case layout::panel_kind::beside:
      draw_panel_then_board_backdrop();
      break;
    case layout::panel_kind::right_strip:
      draw_right_strip();
      break;
    case layout::panel_kind::bottom_strip:
      draw_bottom_strip();
      break;
    case layout::panel_kind::none:
      img_backdrop.draw();
      break;
    case layout::panel_kind::black:
      // A size no layout knows would otherwise show whatever the screen held.
      if (video_ready && screen) SDL_FillRect(screen, nullptr, 0);
      break;
  }
}

void draw_tiles(const board_t& board) {
  const int step = cell_px * scale;
  for (int x = 0; x < board_size; x++) {
    for (int y = 0; y < board_size; y++) {
      img_tiles.x = static_cast<float>(board_x0 + x * step);
      img_tiles.y = static_cast<float>(board_y0 + y * step);
      img_tiles.draw_frame(board[x][y] - 1);
    }
  }
}

void draw_marker(const level_in_play& play) {
  int x = 0, y = 0;
  marker_pixels(play, &x, &y);
  img_marker.x = static_cast<float>(x);
  img_marker.y = static_cast<float>(y);
  img_marker.draw_frame(static_cast<int>(play.marker_frame));
}

void draw_board(const board_t& board) {
  if (!video_ready || !screen) {
    draw_backdrop();
    draw_tiles(board);
    return;
  }
  if (!kept_board_fits()) {
    keep_new_board(board);
    return;
  }
  copy_rect(kept_board.picture, screen, clamp_to(screen, 0, 0, screen->w, screen->h));
  for (int x = 0; x < board_size; x++) {
    for (int y = 0; y < board_size; y++) {
      if (board[x][y] == kept_board.shows[x][y]) continue;
      redraw_cell(board, x, y);
      kept_board.shows[x][y] = board[x][y];
    }
  }
}
