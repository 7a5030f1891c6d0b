// Bitmap fonts: a glyph sheet (the sprite's picture) plus metrics; text
// drawing with four alignments, hit test and word wrap.
#pragma once
#include "gfx/metrics.h"
#include "gfx/sprite.h"

// Where print() puts a line: `left` starts at the pen's x; `centre` and
// `right` place it between a and b; `justified` starts at a (the pen's x when
// a = 0) and stretches the spaces to reach b.
enum class text_align { left, centre, right, justified };

class font : public sprite {
 public:
  // Reads the metrics file prefix + name; a missing file leaves a font that
  // measures 0 and draws nothing. Load the glyph sheet first: a glyph
  // rectangle off the sheet is reported ("Metrics %s: ...") and left empty.
  void load_metrics(const char* prefix, const char* name, int space_width, int line_height);
  // Width in pixels; also stored in last_width.
  int text_width(const char* text);
  // a = b = 0 means the screen width.
  void print(const char* text, text_align align, int a, int b);
  int hit(int px, int py);  // 1 when the point lies on the text last drawn
  // Draws the text as lines broken at spaces to fit between a and b (the
  // screen's right edge when b = 0), `step` pixels apart; two spaces force a
  // break. The pen's y ends one step below the last line.
  void print_wrapped(const char* text, int step, text_align align, int a, int b);

  float saved_x = 0, saved_y = 0;
  float last_width = 0;
  int glyph_count = 0;
  unsigned char glyph_index[256] = {};
  glyph_box glyph_rect[255] = {};
  int line_height = 0;
  int space_width = 0;
  int style = 0;  // glyph row: 0 normal, 1 highlighted

 private:
  float advance(unsigned char c) const;
};
