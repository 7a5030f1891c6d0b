// Video set-up and the copies between the display and its back buffers.
#include "platform/video.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

SDL_Surface* screen = nullptr;
SDL_Surface* back_buffer[3] = {nullptr, nullptr, nullptr};
int video_ready = 0;

namespace {
int mode_w = 0, mode_h = 0, mode_scale = 0;
constexpr Uint32 startup_flags = SDL_HWSURFACE | SDL_DOUBLEBUF;

// Sets the configured mode with `flags`, in full screen while `*full` is
// true. A display that refuses full screen gets a window of the same size
// instead, and `*full` becomes false.
SDL_Surface* set_mode(int bpp, Uint32 flags, bool* full) {
  if (*full) {
    if (SDL_Surface* s = SDL_SetVideoMode(mode_w, mode_h, bpp, flags | SDL_FULLSCREEN)) return s;
    fprintf(stderr, "Couldn't set %dx%d full screen: %s; using a window\n", mode_w, mode_h,
            SDL_GetError());
    *full = false;
  }
  return SDL_SetVideoMode(mode_w, mode_h, bpp, flags);
}

// The video library turns SIGINT and SIGTERM into window quit requests, which
// the game ignores, each time its video part starts; let the system's signals
// stop the process again.
void restore_default_signals() {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
}

// The pointer is not drawn, and its motion, which the game never reads, is
// kept out of the event queue: SDL 1.2's queue holds 127 events and drops
// what comes when it is full, a key's release included. (Setting the filter
// empties SDL 1.2's queue, as SDL_EventState would: at start-up and just
// after the video part restarts it holds nothing yet. The browser's SDL has
// no such filter and an unbounded queue; input.poll passes over motion.)
#ifndef __EMSCRIPTEN__
int drop_motion(const SDL_Event* e) { return e->type != SDL_MOUSEMOTION; }
#endif

void hide_pointer() {
  SDL_ShowCursor(SDL_DISABLE);
#ifndef __EMSCRIPTEN__
  SDL_SetEventFilter(drop_motion);
#endif
}

void report_mode_failure(int width, int height) {
  fprintf(stderr, "Couldn't set %dx%dx%d video mode: %s\n", width, height, 16, SDL_GetError());
}

void blit_checked(SDL_Surface* src, SDL_Rect* srect, SDL_Rect* drect, const char* message) {
  if (!video_ready) return;
  if (SDL_BlitSurface(src, srect, screen, drect) < 0) fputs(message, stderr);
}
}  // namespace

bool video_init(const char* title, int width, int height, int scale, bool full_screen) {
  mode_w = width;
  mode_h = height;
  mode_scale = scale;
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    // No display, or no such driver: no mode can be set, and the library
    // must not be asked for one (it would use the device it does not have).
    fprintf(stderr, "Couldn't initialize SDL_VIDEO: %s\n", SDL_GetError());
    report_mode_failure(width, height);
    exit(1);
  }
  restore_default_signals();
  hide_pointer();
  if (SDL_InitSubSystem(SDL_INIT_TIMER) < 0)
    fprintf(stderr, "Couldn't initialize SDL_Timer: %s\n", SDL_GetError());
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (info && info->vfmt && info->vfmt->BitsPerPixel <= 8) fputs("forced 16 bpp mode\n", stderr);
  const Uint32 wanted = startup_flags | (full_screen ? SDL_FULLSCREEN : 0);
  // Not listed is not refused: the mode is asked for all the same.
  if (!SDL_VideoModeOK(width, height, 16, wanted))
    fprintf(stderr, "The display lists no %dx%dx%d%s video mode; trying it anyway\n", width,
            height, 16, full_screen ? " full screen" : "");
  screen = set_mode(16, startup_flags, &full_screen);
  if (!screen) {
    report_mode_failure(width, height);
    exit(1);
  }
#ifdef __EMSCRIPTEN__
  // The browser's SDL_DisplayFormat(screen) reads the page's canvas back; the
  // screen was set just now and is blank, so blank surfaces of its kind are
  // the same copies.
  for (auto& s : back_buffer) s = SDL_CreateRGBSurface(screen->flags, screen->w, screen->h, 32, 0, 0, 0, 0);
#else
  for (auto& s : back_buffer) s = SDL_DisplayFormat(screen);
#endif
  SDL_WM_SetCaption(title, nullptr);
  return full_screen;
}

bool video_reset(const char* title, bool full_screen) {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  screen = set_mode(0, 0, &full_screen);
  if (!screen) {
    fprintf(stderr, "Couldn't set %dx%d video mode: %s\n", mode_w, mode_h, SDL_GetError());
    screen = set_mode(16, startup_flags, &full_screen);
    if (!screen) {
      report_mode_failure(mode_w, mode_h);
      exit(1);
    }
  }
  SDL_WM_SetCaption(title, nullptr);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  // The restarted video part brought back the library's signal handlers,
  // its pointer and the pointer's motion events.
  restore_default_signals();
  hide_pointer();
  return full_screen;
}

bool is_sdl12_compat(const SDL_version& linked) {
  return linked.major == 1 && linked.minor == 2 && linked.patch >= 50;
}

void flip() {
  if (!video_ready) return;
  if (SDL_Flip(screen) == -1) fputs("No flip", stderr);
}

void screen_to_buffer(int n) {
  if (!video_ready) return;
  if (SDL_BlitSurface(screen, nullptr, back_buffer[n], nullptr) < 0)
    fputs("Blit error: screen_screen2(int n)\n", stderr);
}

void buffer_to_screen(int n) {
  blit_checked(back_buffer[n], nullptr, nullptr, "Blit error: screen2_screen(int n)");
}

void buffer_to_screen(int n, int pos_x, int pos_y) {
  SDL_Rect d = {static_cast<Sint16>(pos_x), static_cast<Sint16>(pos_y), 0, 0};
  blit_checked(back_buffer[n], nullptr, &d, "Blit error: screen2_screen(int n, int pos_x, int pos_y)");
}

void buffer_to_screen(int n, int pos_x, int pos_y, int x, int y, int x1, int y1) {
  SDL_Rect s = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(x1),
                static_cast<Uint16>(y1)};
  SDL_Rect d = {static_cast<Sint16>(pos_x), static_cast<Sint16>(pos_y), 0, 0};
  blit_checked(back_buffer[n], &s, &d,
               "Blit error: screen2_screen(int n, int pos_x, int pos_y, int x, int y, int x1, int y1)");
}

void free_screens() {
  for (auto& s : back_buffer) {
    if (s) SDL_FreeSurface(s);
    s = nullptr;
  }
}

int screen_width() { return mode_w; }
int screen_height() { return mode_h; }
int screen_scale() { return mode_scale; }
void set_screen_scale(int scale) { mode_scale = scale; }

Uint32 map_color(int r, int g, int b) {
  return SDL_MapRGB(screen->format, r & 255, g & 255, b & 255);
}

void put_pixel(int x, int y, Uint32 color, SDL_Surface* surface) {
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return;
  int bpp = surface->format->BytesPerPixel;
  Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
  switch (bpp) {
    case 1: *p = static_cast<Uint8>(color); break;
    case 2: *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(color); break;
    case 3:
      p[0] = color & 0xff;
      p[1] = (color >> 8) & 0xff;
      p[2] = (color >> 16) & 0xff;
      break;
    case 4: *reinterpret_cast<Uint32*>(p) = color; break;
    default: break;
  }
}

void set_video_ready(int ready) { video_ready = ready; }

bool same_format(const SDL_PixelFormat* a, const SDL_PixelFormat* b, alpha_mask alpha) {
  return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
         a->Bmask == b->Bmask && (alpha == alpha_mask::ignored || a->Amask == b->Amask);
}
