// The font metrics format: where each glyph of a glyph sheet lies. Read by
// the game's fonts, the tests and the content checks, so it is parsed once.
//
// A metrics file is read as a stream of characters; the header texts are
// skipped by length, whatever they say. The font tool writes:
//   "Glyph count: " (13 characters), N, "\n" "Glyph characters\n" (18 after N)
//   N pairs: the glyph's character, one separator (space; the last one "\n")
//   "Glyph advance list\n" (19 characters)
//   N integers, each followed by one separator (unused by the game)
//   "Glyph rectangles:\n" (18 characters)
//   N times x y w h on the sheet, each integer followed by one separator
// Glyphs are numbered 0 to N - 1 in file order.
#pragma once
#include <cstddef>
#include <string>

struct glyph_box {
  int x, y, w, h;  // rectangle on the glyph sheet, pixels
};

constexpr int metrics_max_glyphs = 255;
// Bytes of a metrics file read at most: 255 glyphs take a few kilobytes.
constexpr size_t metrics_max_bytes = 1 << 20;

struct font_metrics {
  int declared = 0;  // N as written in the file
  int count = 0;     // glyphs kept: N clamped to 0..255
  unsigned char chars[metrics_max_glyphs] = {};
  int advances[metrics_max_glyphs] = {};
  glyph_box rects[metrics_max_glyphs] = {};
};

// Parses metrics text. Returns an empty string when the whole text fits the
// format, else the first fault ("glyph count 300 clamped to 255", "text ends
// in the glyph rectangles", ...); whatever was read before a fault is kept.
std::string parse_metrics(const char* text, size_t length, font_metrics& out);
// Reads and parses at most metrics_max_bytes of the file at `path`. Returns
// false when it cannot be opened; `fault` is then empty, else it holds
// parse_metrics' verdict (saying so when the text was cut at the limit).
bool read_metrics_file(const char* path, font_metrics& out, std::string& fault);
// Empties (0, 0, 0, 0) every kept glyph rectangle that does not lie wholly on
// a sheet of sheet_w x sheet_h pixels, so that no text arithmetic meets its
// numbers. Returns an empty string, or the fault of the first one emptied.
std::string keep_rects_on_sheet(font_metrics& m, int sheet_w, int sheet_h);
