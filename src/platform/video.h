// Video set-up, the display surface `screen`, the three back buffers
// `back_buffer` and the copies between them. Main thread only.
#pragma once
#include <SDL.h>

extern SDL_Surface* screen;      // display surface
extern SDL_Surface* back_buffer[3];  // 0: picture before a transition, 1: after, 2: work picture
extern int video_ready;          // 0: flips and copies do nothing

// Opens video and timer and sets the mode (the platform's start-up, in
// platform/startup.h, opens the pads as well); ends the process (status 1,
// "Couldn't set ..." on standard error) when the video part does not start
// or no mode can be set at all. SIGINT and SIGTERM keep their default
// actions, the pointer is hidden and its motion sends no events. Both this
// and video_reset ask for full screen when `full_screen` is true; a display
// that refuses it gets a window of the same size, with one line on standard
// error. Both return whether the display is in full screen. The mode is
// `width` x `height` pixels, laid out at `scale`.
bool video_init(const char* title, int width, int height, int scale, bool full_screen);
// Re-creates the display surface in the configured size. On failure it retries
// once with the start-up mode and flags and ends the process (status 1) if
// that fails too, so `screen` is never left null. Afterwards SIGINT and
// SIGTERM have their default actions again and the pointer stays hidden,
// its motion without events.
bool video_reset(const char* title, bool full_screen);
// Whether `linked` is sdl12-compat, SDL 1.2 over SDL2: it reports 1.2.50 or
// later, SDL 1.2 itself ended at 1.2.15.
bool is_sdl12_compat(const SDL_version& linked);
void flip();
void screen_to_buffer(int n);
void buffer_to_screen(int n);
void buffer_to_screen(int n, int pos_x, int pos_y);
// Copies the x1 x y1 rectangle at (x, y) of back_buffer[n] to (pos_x, pos_y).
void buffer_to_screen(int n, int pos_x, int pos_y, int x, int y, int x1, int y1);
void free_screens();
// The configured mode size, not the size of the current surface.
int screen_width();
int screen_height();
// The layout multiplier the mode was opened with (config.tll's scale).
int screen_scale();
// Sets the layout multiplier without opening a display: for drawing and
// layout code run without one (tests, benchmarks).
void set_screen_scale(int scale);
Uint32 map_color(int r, int g, int b);
// Writes one pixel into a locked surface; outside the surface it writes nothing.
void put_pixel(int x, int y, Uint32 color, SDL_Surface* surface);
void set_video_ready(int ready);

// Whether an alpha mask difference makes two pixel formats differ.
enum class alpha_mask { compared, ignored };
// True when pixels of `a` and `b` are laid out alike: the bits per pixel and
// the red, green and blue masks, and the alpha mask unless `alpha` is ignored.
bool same_format(const SDL_PixelFormat* a, const SDL_PixelFormat* b, alpha_mask alpha);
