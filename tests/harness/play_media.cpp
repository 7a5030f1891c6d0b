// The synthetic media folder for headless play (see play_media.h).
#include "harness/play_media.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "audio/audio.h"
#include "solver/levelset.h"

namespace harness {

namespace {
constexpr int first_glyph = 33, last_glyph = 126;
constexpr int glyph_count = last_glyph - first_glyph + 1;

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) {
    fprintf(stderr, "play media: cannot write %s\n", path.c_str());
    abort();
  }
}

void save_bmp(SDL_Surface* s, const std::string& path) {
  if (!s || SDL_SaveBMP(s, path.c_str()) != 0) {
    fprintf(stderr, "play media: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    abort();
  }
  SDL_FreeSurface(s);
}

SDL_Surface* true_colour(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 rgb) {
  SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                static_cast<Uint16>(h)};
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255));
}

void solid_picture(const std::string& path, int w, int h, Uint32 rgb) {
  SDL_Surface* s = true_colour(w, h);
  fill(s, 0, 0, w, h, rgb);
  save_bmp(s, path);
}

// An 8-bit picture whose index 0 (the top-left pixel) is the transparent key.
SDL_Surface* paletted(int w, int h, const std::vector<Uint32>& colours) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
  std::vector<SDL_Color> pal(256, SDL_Color{0, 0, 0, 0});
  pal[0] = SDL_Color{255, 0, 255, 0};
  for (size_t i = 0; i < colours.size() && i + 1 < pal.size(); i++)
    pal[i + 1] = SDL_Color{static_cast<Uint8>(colours[i] >> 16),
                           static_cast<Uint8>(colours[i] >> 8),
                           static_cast<Uint8>(colours[i]), 0};
  SDL_SetColors(s, pal.data(), 0, 256);
  SDL_FillRect(s, nullptr, 0);
  return s;
}

void fill_index(SDL_Surface* s, int x, int y, int w, int h, Uint8 index) {
  SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                static_cast<Uint16>(h)};
  SDL_FillRect(s, &r, index);
}

struct font_spec {
  const char* name;
  int glyph_w, glyph_h, line_height;  // pixels at scale 1
};

// Glyph sheet and metrics file of one block font; glyph i sits at
// x = 1 + i x (w + 1), y = 1, with the highlighted copy one line height lower.
void write_font(const std::string& dir, const font_spec& f, int s) {
  const int gw = f.glyph_w * s, gh = f.glyph_h * s, line = f.line_height * s;
  const int sheet_w = 1 + glyph_count * (gw + 1);
  const int sheet_h = 1 + gh + line + 1;
  SDL_Surface* sheet = paletted(sheet_w, sheet_h, {play_text_rgb, play_text_hi_rgb});
  std::string chars, advances, rects;
  for (int i = 0; i < glyph_count; i++) {
    const int x = 1 + i * (gw + 1);
    fill_index(sheet, x, 1, gw, gh, 1);
    if (line > 0) fill_index(sheet, x, 1 + line, gw, gh, 2);
    const char sep = i + 1 < glyph_count ? ' ' : '\n';
    chars += static_cast<char>(first_glyph + i);
    chars += sep;
    advances += std::to_string(gw + 1) + sep;
    rects += std::to_string(x) + " 1 " + std::to_string(gw) + " " + std::to_string(gh) + "\n";
  }
  save_bmp(sheet, dir + "/" + f.name + ".bmp");
  write_bytes(dir + "/" + f.name + ".txt",
              "Glyph count: " + std::to_string(glyph_count) + "\nGlyph characters\n" + chars +
                  "Glyph advance list\n" + advances + "Glyph rectangles:\n" + rects);
}

// A mono 8-bit 11025 Hz WAV of silence, two seconds long, so an effect is
// still playing a few frames later.
void write_silence(const std::string& path) {
  constexpr int rate = 11025, samples = 2 * rate;
  auto u32 = [](Uint32 v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; i++) b[i] = static_cast<char>((v >> (8 * i)) & 255);
    return b;
  };
  auto u16 = [](Uint16 v) {
    return std::string{static_cast<char>(v & 255), static_cast<char>(v >> 8)};
  };
  std::string wav = "RIFF" + u32(36 + samples) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                    u32(rate) + u32(rate) + u16(1) + u16(8) + "data" + u32(samples) +
                    std::string(samples, static_cast<char>(128));
  write_bytes(path, wav);
}

// The level set's legend; a character outside it is an empty cell.
int cell_code(char c) { return std::max(0, code_of_char(c)); }
}  // namespace


Uint32 play_backdrop_rgb(int group) { return 0x101010 + 0x180000 * (group & 7); }

Uint32 play_tile_rgb(int group, int code) {
  return ((64 + 8 * code) << 16) | ((32 + 16 * group) << 8) | 0x10;
}

Uint32 play_marker_rgb(int frame) { return 0xf00000 | ((8 * frame) << 8) | 0xf8; }

bool same_color(Uint32 a, Uint32 b) {
  return ((a ^ b) & 0xf8fcf8) == 0;
}

void write_play_media(const std::string& dir, const play_device& d,
                         const play_options& o) {
  const int s = d.scale, w = d.width, h = d.height, cell = 24 * s, board = 240 * s;
  char text[96];
  snprintf(text, sizeof text, "%d %d %d %d", d.controls, d.scale, d.width, d.height);
  write_bytes(dir + "/config.tll", text);
  snprintf(text, sizeof text, "%d %d %d %d %d", o.music_level, o.sfx_level, o.fullscreen,
           o.fade_off, o.sound_on);
  write_bytes(dir + "/opt.tll", text);
  write_bytes(dir + "/gfx.def", "end\n");

  // Full-screen pictures; the panel is as large as the screen or the board
  // area plus both strips, whichever is larger.
  const int pw = w > board + 80 * s ? w : board + 80 * s;
  const int ph = h > board + 80 * s ? h : board + 80 * s;
  SDL_Surface* panel = true_colour(pw, ph);
  fill(panel, 0, 0, pw, ph, play_panel_rgb);
  fill(panel, board, 0, pw - board, ph, play_panel_right_rgb);
  fill(panel, 0, board, board, ph - board, play_panel_bottom_rgb);
  save_bmp(panel, dir + "/gra.jpg");
  solid_picture(dir + "/level.jpg", w, h, play_level_rgb);
  solid_picture(dir + "/areyou.jpg", w, h, play_question_rgb);
  solid_picture(dir + "/bad.jpg", w, h, play_lost_rgb);
  solid_picture(dir + "/intro.jpg", w, h, play_title_rgb);
  solid_picture(dir + "/loading.jpg", w, h, play_title_rgb);
  for (int i = 0; i < 4; i++)
    solid_picture(dir + "/end" + std::to_string(i + 1) + ".jpg", w, h, play_end_rgb[i]);

  // Group pictures: backdrops and tile sheets of 7 x 3 frames.
  for (int g = 1; g <= 8; g++) {
    solid_picture(dir + "/" + std::to_string(g) + ".jpg", board, board, play_backdrop_rgb(g));
    SDL_Surface* tiles = true_colour(7 * cell, 3 * cell);
    for (int f = 0; f < 21; f++)
      fill(tiles, (f % 7) * cell, (f / 7) * cell, cell, cell, play_tile_rgb(g, f + 1));
    save_bmp(tiles, dir + "/klocki" + (g == 1 ? std::string() : std::to_string(g)) + ".jpg");
  }

  // Marker: 5 x 4 frames, each a coloured square inside a transparent border.
  std::vector<Uint32> marker_colours;
  for (int f = 0; f < 20; f++) marker_colours.push_back(play_marker_rgb(f));
  SDL_Surface* marker = paletted(5 * cell, 4 * cell, marker_colours);
  const int border = play_marker_border * s;
  for (int f = 0; f < 20; f++)
    fill_index(marker, (f % 5) * cell + border, (f / 5) * cell + border, cell - 2 * border,
               cell - 2 * border, static_cast<Uint8>(f + 1));
  save_bmp(marker, dir + "/ja.bmp");

  // Particles: 6 frames of 5 x 5, solid but for the key pixel at the corner.
  const int dot = 5 * s;
  SDL_Surface* dots = paletted(6 * dot, dot, {play_particle_rgb});
  fill_index(dots, 0, 0, 6 * dot, dot, 1);
  fill_index(dots, 0, 0, 1, 1, 0);
  save_bmp(dots, dir + "/particle.bmp");

  const font_spec fonts[] = {{"verdana12", play_glyph_w, 17, 19},
                             {"verdana7", play_glyph_w, 9, 11},
                             {"verdana10", play_glyph_w, 14, 16},
                             {"bravo80", play_number_glyph_w, play_number_glyph_h, 0}};
  for (const auto& f : fonts) write_font(dir, f, s);
  for (const effect_row& e : effect_rows) write_silence(dir + "/" + e.file);
}

std::string level_bytes(const std::vector<std::string>& rows) {
  std::string bytes(100, '\0');
  for (size_t y = 0; y < rows.size() && y < 10; y++)
    for (size_t x = 0; x < rows[y].size() && x < 10; x++)
      bytes[y * 10 + x] = static_cast<char>(cell_code(rows[y][x]));
  return bytes;
}

void write_levels(const std::string& dir, const std::vector<std::string>& levels) {
  std::string bytes(8000, '\0');
  for (size_t i = 0; i < levels.size() && i < 80; i++)
    bytes.replace(i * 100, std::min<size_t>(100, levels[i].size()), levels[i].substr(0, 100));
  write_bytes(dir + "/level.txt", bytes);
}

}  // namespace harness
