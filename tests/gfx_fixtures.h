// Small synthetic pictures, fonts and media folders for the graphics tests:
// paletted BMPs drawn by a function, a tiny JPEG, metrics text in the font
// tool's layout, and a dummy display to draw on.
#pragma once
#include <SDL.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/state.h"
#include "harness/harness.h"
#include "platform/video.h"

namespace gfx_test {

// Opens the dummy display (16 bits per pixel) and lets draws through.
inline void open_display(int w = 320, int h = 240) {
  video_init("gfx test", w, h, screen_scale(), false);
  set_video_ready(1);
}

// A fresh media folder, with data_dir pointing at it. Returns its path with
// the trailing separator.
inline std::string media_dir() {
  std::string dir = harness::make_game_dir() + "/media/";
  data_dir = dir;
  return dir;
}

// An 8-bit paletted BMP: `palette` colours as 0xRRGGBB, `index` gives the
// palette index of each pixel.
inline void save_indexed_bmp(const std::string& path, int w, int h,
                             const std::vector<Uint32>& palette,
                             const std::function<int(int, int)>& index) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
  std::vector<SDL_Color> colors;
  for (Uint32 c : palette)
    colors.push_back({(Uint8)(c >> 16), (Uint8)(c >> 8), (Uint8)c, 0});
  SDL_SetColors(s, colors.data(), 0, (int)colors.size());
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) ((Uint8*)s->pixels)[y * s->pitch + x] = (Uint8)index(x, y);
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
}

// A single-colour picture, `rgb` 0xRRGGBB, as a paletted BMP.
inline void save_solid_bmp(const std::string& path, int w, int h, Uint32 rgb) {
  save_indexed_bmp(path, w, h, {rgb}, [](int, int) { return 0; });
}

// An 8 x 8 JPEG of the colour (0, 0, 200).
constexpr Uint32 jpeg_rgb = 0x0000c8;
inline std::string jpeg_bytes() {
  static const unsigned char bytes[] = {
      0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01,
      0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43,
      0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03, 0x03, 0x03, 0x03, 0x04,
      0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07,
      0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c, 0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d,
      0x0e, 0x12, 0x10, 0x0d, 0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10,
      0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f, 0x17, 0x18, 0x16, 0x14,
      0x18, 0x12, 0x14, 0x15, 0x14, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x03, 0x04,
      0x04, 0x05, 0x04, 0x05, 0x09, 0x05, 0x05, 0x09, 0x14, 0x0d, 0x0b, 0x0d,
      0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
      0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
      0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
      0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14, 0x14,
      0x14, 0x14, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x08, 0x03,
      0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
      0x15, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0xff, 0xc4, 0x00, 0x14,
      0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x15, 0x01, 0x01,
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x06, 0x09, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11,
      0x03, 0x11, 0x00, 0x3f, 0x00, 0x9c, 0xe0, 0x28, 0x58, 0xa3, 0xff, 0xd9
  };
  return std::string((const char*)bytes, sizeof bytes);
}

struct glyph_spec {
  char c;
  int x, y, w, h;  // rectangle on the sheet, pixels
};

// Metrics text in the layout the font tool writes.
inline std::string metrics_text(const std::vector<glyph_spec>& glyphs) {
  std::string t = "Glyph count: " + std::to_string(glyphs.size()) + "\nGlyph characters\n";
  for (size_t i = 0; i < glyphs.size(); i++) {
    t += glyphs[i].c;
    t += i + 1 < glyphs.size() ? ' ' : '\n';
  }
  t += "Glyph advance list\n";
  for (size_t i = 0; i < glyphs.size(); i++)
    // Wraps like the font tool's 32-bit field (INT_MAX + 1 is written as
    // INT_MIN), without the signed overflow.
    t += std::to_string(static_cast<int>(static_cast<unsigned>(glyphs[i].w) + 1u)) +
         (i + 1 < glyphs.size() ? " " : "\n");
  t += "Glyph rectangles:\n";
  for (const auto& g : glyphs)
    t += std::to_string(g.x) + " " + std::to_string(g.y) + " " + std::to_string(g.w) + " " +
         std::to_string(g.h) + "\n";
  return t;
}

// The test font: glyphs A (4 wide), B (9 wide) and I (0 wide), 6 high, each a
// block of its own colour, the highlighted row `row_gap` pixels lower in
// other colours; the sheet's top-left pixel is the transparent colour.
constexpr Uint32 font_colors[] = {0xff0000, 0x00ff00, 0x0000ff};       // A, B, I
constexpr Uint32 font_bright[] = {0xffff00, 0x00ffff, 0xff00ff};       // highlighted
inline const std::vector<glyph_spec>& test_glyphs() {
  static const std::vector<glyph_spec> g = {{'A', 1, 1, 4, 6}, {'B', 6, 1, 9, 6}, {'I', 16, 1, 0, 6}};
  return g;
}
// Writes font.bmp and font.txt into `dir`.
inline void write_test_font(const std::string& dir, const std::string& stem, int row_gap) {
  std::vector<Uint32> palette = {0x000000};
  for (Uint32 c : font_colors) palette.push_back(c);
  for (Uint32 c : font_bright) palette.push_back(c);
  const auto& g = test_glyphs();
  // Tall enough for both rows of 6-pixel glyphs at y 1 (the rows overlap when
  // row_gap is below 6).
  int height = 1 + (row_gap > 6 ? 2 * row_gap : row_gap + 6);
  save_indexed_bmp(dir + stem + ".bmp", 20, height, palette, [&](int x, int y) {
    for (size_t i = 0; i < g.size(); i++)
      for (int row = 0; row < 2; row++)
        if (x >= g[i].x && x < g[i].x + g[i].w && y >= g[i].y + row * row_gap &&
            y < g[i].y + row * row_gap + g[i].h)
          return (int)(1 + i + 3 * row);
    return 0;
  });
  harness::write_file(dir + stem + ".txt", metrics_text(g));
}

// Fills the display with one colour, 0xRRGGBB.
inline void fill_screen(Uint32 rgb) {
  SDL_FillRect(screen, nullptr, map_color(rgb >> 16, rgb >> 8, rgb));
}

// Raw pixel value of a 16-bit surface.
inline Uint16 raw16(SDL_Surface* s, int x, int y) {
  return ((Uint16*)s->pixels)[y * (s->pitch / 2) + x];
}

}  // namespace gfx_test
