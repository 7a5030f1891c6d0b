// Bitmap font: metrics loading, measuring, aligned and justified drawing,
// the hit test of the last drawn text and word wrapping.
#include "gfx/font.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/files.h"
#include "gfx/picture_check.h"
#include "platform/video.h"

void font::load_metrics(const char* prefix, const char* name, int space, int line) {
  space_width = space;
  line_height = line;
  style = 0;
  glyph_count = 0;
  std::memset(glyph_index, 0, sizeof glyph_index);
  std::memset(glyph_rect, 0, sizeof glyph_rect);
  char path[255];
  font_metrics m;
  std::string fault;
  if (!join_path(path, prefix, name) || !read_metrics_file(path, m, fault)) {
    std::fprintf(stderr, "Couldn't load %s\n", name);
    return;
  }
  if (!fault.empty()) std::fprintf(stderr, "Metrics %s: %s\n", name, fault.c_str());
  // Without a glyph sheet the rectangles are held to the largest sheet there
  // could be, so that measuring stays within reach of int.
  int sheet_w = surface ? width : picture_max_side, sheet_h = surface ? height : picture_max_side;
  fault = keep_rects_on_sheet(m, sheet_w, sheet_h);
  if (!fault.empty()) std::fprintf(stderr, "Metrics %s: %s\n", name, fault.c_str());
  glyph_count = m.count;
  for (int i = 0; i < m.count; i++) {
    glyph_index[m.chars[i]] = (unsigned char)i;
    glyph_rect[i] = m.rects[i];
  }
}

// Pixels the pen moves over character c; a font without glyphs measures 0.
float font::advance(unsigned char c) const {
  if (glyph_count == 0) return 0.0f;
  if (c == ' ') return (float)space_width;
  return (float)glyph_rect[glyph_index[c]].w + 1.0f;
}

int font::text_width(const char* text) {
  float w = 0.0f;
  if (glyph_count > 0) {
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
      if (*p == ' ') {
        w += (float)space_width;
      } else {
        w += (float)glyph_rect[glyph_index[*p]].w;
        w += 1.0f;
      }
    }
  }
  last_width = w;
  return (int)w;
}

void font::print(const char* text, text_align align, int a, int b) {
  int W = screen_width();
  int tw = text_width(text);
  float extra = 0.0f;
  switch (align) {
    case text_align::centre:
      x = (float)(a == 0 && b == 0 ? (W - tw) / 2 : a + (b - a - tw) / 2);
      break;
    case text_align::right:
      x = (float)(a == 0 && b == 0 ? W - tw : b - tw);
      break;
    case text_align::justified: {
      if (a != 0) x = (float)a;
      int span = (b != 0 ? b : W) - a;
      int spaces = 0;
      for (const char* p = text; *p; p++) spaces += *p == ' ';
      // A line shorter than 1/1.6 of the span (62.5 %) is not stretched.
      if (spaces > 0 && !((double)tw * 1.6 < (double)span))
        extra = (float)(span - tw) / (float)spaces;
      break;
    }
    case text_align::left:
      break;
  }
  saved_x = x;
  saved_y = y;
  if (glyph_count > 0) {
    // Each space gets the whole part of the extra width; the fractions are
    // collected and paid out one pixel at a time.
    float carry = 0.0f;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
      if (*p == ' ') {
        int t = (int)extra;
        carry += extra - (float)t;
        x += (float)(t + space_width + (int)carry);
        if (carry >= 1.0f) carry -= 1.0f;
      } else {
        const glyph_box& r = glyph_rect[glyph_index[*p]];
        draw_part(r.x, r.y + line_height * style, r.w, r.h);
        x += (float)(r.w + 1);
      }
    }
  }
  last_width = x - saved_x;
  y = saved_y;
  x = saved_x;
}

int font::hit(int px, int py) {
  float fx = (float)px, fy = (float)py;
  return fx > x && fx < x + last_width && fy > y && fy < y + (float)line_height ? 1 : 0;
}

void font::print_wrapped(const char* text, int step, text_align align, int a, int b) {
  int span = b != 0 ? b - a : screen_width() - a;
  int len = (int)std::strlen(text);
  std::string line;
  int start = 0;
  while (start < len) {
    float sum = 0.0f;
    int pos = start;
    text_align line_align = align;
    bool overflow = false;
    for (;;) {
      if (text[pos] == ' ' && text[pos + 1] == ' ') {  // a paragraph mark
        pos += 2;
        line_align = align == text_align::justified ? text_align::left : align;
        break;
      }
      sum += advance((unsigned char)text[pos]);
      if (sum > (float)span) {
        overflow = true;
        break;
      }
      if (++pos == len) break;
    }
    int cut, next;
    if (!overflow && pos == len) {
      cut = pos;
      next = pos + 1;
    } else {
      // Break at the last space before the word that crosses the span; the
      // breaking space is dropped.
      if (pos <= 0 || text[pos] == ' ') {
        cut = pos;
      } else {
        cut = 0;
        for (int j = pos - 1; j >= 1; j--)
          if (text[j] == ' ') {
            cut = j;
            break;
          }
      }
      next = cut + 1;
      // A word wider than the span has no space to break at: it is broken at
      // the character that overflows (keeping at least one character per
      // line), so every line makes progress.
      if (cut < start || (cut == start && text[cut] != ' ')) {
        cut = pos > start ? pos : start + 1;
        next = cut;
      }
    }
    line.assign(text + start, cut > start ? cut - start : 0);
    print(line.c_str(), line_align, a, b);
    start = next;
    y += (float)step;
  }
}
