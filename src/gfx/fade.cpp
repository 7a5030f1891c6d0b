// Screen transitions: cross-fades, slides, fade to a colour, zoom, wipe,
// interlaced reveal and blinds, one step painted per frame.
#include "gfx/fade.h"

#include <SDL_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/video.h"

fade transition;

namespace {

// Slide corner by direction: which distance each coordinate uses (1 = dist1,
// 2 = dist2, 0 = none) and from which side it comes (+1: starts at +distance).
struct slide_corner {
  int x_dist, x_side, y_dist, y_side;
};
constexpr slide_corner slide_corners[9] = {
    {0, 0, 0, 0},                                                        // unused
    {0, 0, 1, 1},  {0, 0, 1, -1}, {1, 1, 0, 0},  {1, -1, 0, 0},          // 1-4
    {2, 1, 1, 1},  {2, 1, 1, -1}, {1, 1, 2, -1}, {1, -1, 2, -1},         // 5-8
};

void set_alpha(SDL_Surface* s, int a, const char* message) {
  if (!s || SDL_SetAlpha(s, SDL_SRCALPHA, (Uint8)a) < 0) std::fputs(message, stderr);
}

bool fits(const SDL_Rect& r, const SDL_Surface* s) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= s->w && r.y + r.h <= s->h;
}

// Draws one line of back_buffer[1] (row `line` when `rows`, else column `line`)
// stretched over `count` lines of the screen from `first`: one stretch when
// the formats allow it, else one copy per line.
void stretch_line(bool rows, int line, int first, int count, int W, int H) {
  if (!video_ready || count <= 0) return;
  SDL_Surface* src = back_buffer[1];
  SDL_Rect s = rows ? SDL_Rect{0, (Sint16)line, (Uint16)W, 1} : SDL_Rect{(Sint16)line, 0, 1, (Uint16)H};
  SDL_Rect d = rows ? SDL_Rect{0, (Sint16)first, (Uint16)W, (Uint16)count}
                    : SDL_Rect{(Sint16)first, 0, (Uint16)count, (Uint16)H};
  if (src && screen && same_format(src->format, screen->format, alpha_mask::ignored) &&
      fits(s, src) && fits(d, screen) && SDL_SoftStretch(src, &s, screen, &d) == 0)
    return;
  for (int i = first; i < first + count; i++) {
    if (rows)
      buffer_to_screen(1, 0, i, 0, line, W, 1);
    else
      buffer_to_screen(1, i, 0, line, 0, 1, H);
  }
}

// Copies lines [first, first + count) of back_buffer[1] to the same place on the
// screen, clipped to the configured size.
void copy_lines(bool rows, int first, int count, int W, int H) {
  int D = rows ? H : W;
  int lo = std::max(first, 0), hi = std::min(first + count, D);
  if (hi <= lo) return;
  if (rows)
    buffer_to_screen(1, 0, lo, 0, lo, W, hi - lo);
  else
    buffer_to_screen(1, lo, 0, lo, 0, hi - lo, H);
}

// Type 6 zooms a 32-bit copy of the new picture made once by start(): the
// scaler would otherwise convert the whole picture in every step, and its
// output in this layout is drawn onto a 16-bit screen by the library's fast
// path. The pixels are the same as zooming back_buffer[1] itself. The copy
// has no alpha channel: one would override the surface alpha that fades the
// zoomed picture in.
SDL_Surface* zoom_source = nullptr;

void free_zoom_source() {
  if (zoom_source) SDL_FreeSurface(zoom_source);
  zoom_source = nullptr;
}

void make_zoom_source() {
  free_zoom_source();
  SDL_Surface* src = back_buffer[1];
  if (!src) return;
  zoom_source =
      SDL_CreateRGBSurface(SDL_SWSURFACE, src->w, src->h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0);
  if (zoom_source) SDL_BlitSurface(src, nullptr, zoom_source, nullptr);
}


// One step of a transition as its painter sees it: the step number, the
// screen size, the new picture's opacity and, for a valid slide direction,
// the slide's offset.
struct step_view {
  const fade& f;
  int c, W, H;
  int alpha;
  bool slide_ok;
  int sx, sy;
};

void paint_cross(const step_view& v) {
  buffer_to_screen(0);
  set_alpha(back_buffer[1], v.alpha, "Alpha error: fade::maluj() type1");
  buffer_to_screen(1);
}

void paint_slide_cross(const step_view& v) {
  buffer_to_screen(0);
  set_alpha(back_buffer[1], v.alpha, "Alpha error: fade::maluj() type2 or type4");
  if (v.slide_ok) buffer_to_screen(1, v.sx, v.sy);
}

void paint_slide(const step_view& v) {
  if (v.slide_ok) buffer_to_screen(1, v.sx, v.sy);
}

void paint_zoom(const step_view& v) {
  const fade& f = v.f;
  float zx = std::min((float)v.c * f.zoom_step_x, (float)(1.0 - f.zoom_x0));
  float zy = std::min((float)v.c * f.zoom_step_y, (float)(1.0 - f.zoom_y0));
  buffer_to_screen(0);
  if (back_buffer[2]) SDL_FreeSurface(back_buffer[2]);
  SDL_Surface* src = zoom_source ? zoom_source : back_buffer[1];
  back_buffer[2] = src ? zoomSurface(src, f.zoom_x0 + zx, f.zoom_y0 + zy, SMOOTHING_OFF) : nullptr;
  if (f.zoom_alpha == 1 && back_buffer[2])
    set_alpha(back_buffer[2], v.alpha, "Alpha error: fade::maluj() type6 ");
  if (v.slide_ok) buffer_to_screen(2, v.sx, v.sy);
}

// The revealed part of the new picture, then its edge line stretched to the
// far side.
void paint_wipe(const step_view& v) {
  const fade& f = v.f;
  if (f.dir < rows_from_top || f.dir > columns_from_right) return;
  bool rows = f.dir <= rows_from_bottom;
  int D = rows ? v.H : v.W;
  int n = std::max(0, std::min((int)((float)v.c * f.line_step), D));
  bool from_start = f.dir == rows_from_top || f.dir == columns_from_left;
  int first = from_start ? 0 : D - n;
  copy_lines(rows, first, n, v.W, v.H);
  int edge = std::min(from_start ? n : D - n, D - 1);
  stretch_line(rows, edge, from_start ? n : 0, D - n, v.W, v.H);
}

void paint_interlace(const step_view& v) {
  const fade& f = v.f;
  if (f.dir != rows_from_top && f.dir != columns_from_left) return;
  bool rows = f.dir == rows_from_top;
  int D = rows ? v.H : v.W;
  int L = (int)((float)v.c * f.line_step);
  if (L % 2 != 0) L -= 1;
  int s = (int)f.line_step;
  int lc = std::min(L, D);
  for (int k = lc - s; k < lc + 2; k += 2) {
    if (k >= 0 && k < D) copy_lines(rows, k, 1, v.W, v.H);
    int m = D - 1 - k;
    if (m >= 0 && m < D) copy_lines(rows, m, 1, v.W, v.H);
  }
}

void paint_blinds(const step_view& v) {
  const fade& f = v.f;
  if (f.dir < rows_from_top || f.dir > columns_from_right) return;
  bool rows = f.dir <= rows_from_bottom;
  int D = rows ? v.H : v.W;
  int T = f.dist2;
  int h = std::min((int)((float)v.c * f.line_step), T);
  if (h <= 0) return;
  bool from_start = f.dir == rows_from_top || f.dir == columns_from_left;
  for (int i = 0; i < f.dist1; i++) {
    int first = from_start ? T * i : D - T * i - h;
    if (from_start ? first >= D : first + h <= 0) break;
    copy_lines(rows, first, h, v.W, v.H);
  }
}

// The painter of each kind of transition; a type without a row paints
// nothing.
struct painter_row {
  int type;
  void (*paint)(const step_view&);
};
constexpr painter_row painters[] = {
    {fade_cross, paint_cross},           {fade_to_color, paint_cross},
    {fade_slide_cross, paint_slide_cross}, {fade_slide_to_color, paint_slide_cross},
    {fade_slide, paint_slide},           {fade_zoom, paint_zoom},
    {fade_wipe, paint_wipe},             {fade_interlace, paint_interlace},
    {fade_blinds, paint_blinds},
};

}  // namespace

void start_fade(const fade_settings& s) {
  if (s.type != keep) transition.type = s.type;
  if (s.duration != keep) transition.duration = s.duration;
  if (s.dir != keep) transition.dir = s.dir;
  if (s.dist1 != keep) transition.dist1 = s.dist1;
  if (s.dist2 != keep) transition.dist2 = s.dist2;
  transition.start();
}

void fade::set_color(int red, int green, int blue) {
  r = red;
  g = green;
  b = blue;
}

void fade::start() {
  int W = screen_width(), H = screen_height();
  if (duration < 1) duration = 1;
  free_zoom_source();
  counter = 1;
  finished = 0;
  alpha_step = 255.0f / (float)duration;
  if (type == fade_slide_cross || type == fade_slide_to_color || type == fade_slide ||
      type == fade_zoom) {
    speed1 = (float)dist1 / (float)duration;
    speed2 = (float)dist2 / (float)duration;
  }
  if ((type == fade_to_color || type == fade_slide_to_color) && back_buffer[1]) {
    // One fill, which needs no lock: locking a browser's canvas-backed
    // surface copies all its pixels out and back.
    SDL_FillRect(back_buffer[1], nullptr, map_color(r, g, b));
  }
  if (type == fade_zoom) {
    make_zoom_source();
    zoom_step_x = (float)((1.0 - zoom_x0) / duration);
    zoom_step_y = (float)((1.0 - zoom_y0) / duration);
  }
  int D = dir <= rows_from_bottom ? H : W;
  if (type == fade_wipe || type == fade_interlace) line_step = (float)D / (float)duration;
  if (type == fade_blinds) {
    if (dist1 < 1) dist1 = 1;
    dist2 = (int)std::ceil((float)D / (float)dist1);
    line_step = (float)dist2 / (float)duration;
  }
}

void fade::paint_step() {
  if (finished == 1) return;
  int c = counter;
  step_view v{*this, c, screen_width(), screen_height(),
              std::min(255, (int)((float)c * alpha_step)), false, 0, 0};
  v.slide_ok = dir >= from_below && dir <= from_above_left;
  if (v.slide_ok) {
    int dist[3] = {0, dist1, dist2};
    int moved[3] = {0, std::min((int)((float)c * speed1), dist1),
                    std::min((int)((float)c * speed2), dist2)};
    const slide_corner& sd = slide_corners[dir];
    v.sx = sd.x_side * (dist[sd.x_dist] - moved[sd.x_dist]);
    v.sy = sd.y_side * (dist[sd.y_dist] - moved[sd.y_dist]);
  }
  for (const painter_row& p : painters)
    if (p.type == type) {
      p.paint(v);
      break;
    }
  if (c > duration) {
    finished = 1;
    free_zoom_source();
  } else {
    counter = c + 1;
  }
}
