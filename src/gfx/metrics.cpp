// Font metrics parser: a bounded cursor over the text of a metrics file.
#include "gfx/metrics.h"

#include "core/files.h"
#include "core/text_cursor.h"

std::string parse_metrics(const char* text, size_t length, font_metrics& out) {
  out = font_metrics();
  text_cursor in(text, length);
  if (!in.skip(13) || !in.integer(out.declared)) return "no glyph count";
  std::string fault;
  out.count = out.declared;
  if (out.count < 0) {
    out.count = 0;
    fault = "negative glyph count";
  } else if (out.count > metrics_max_glyphs) {
    out.count = metrics_max_glyphs;
    fault = "glyph count " + std::to_string(out.declared) + " clamped to 255";
  }
  // Every listed glyph is read so that the lists stay in step; only the first
  // 255 are kept.
  int n = out.declared < 0 ? 0 : out.declared;
  auto ends_in = [&](const char* list) {
    return fault.empty() ? std::string("text ends in the ") + list : fault;
  };
  if (!in.skip(18)) return ends_in("glyph characters");
  unsigned char c, sep;
  for (int i = 0; i < n; i++) {
    if (!in.get(c) || !in.get(sep)) return ends_in("glyph characters");
    if (i < out.count) out.chars[i] = c;
  }
  if (!in.skip(19)) return ends_in("advance list");
  for (int i = 0; i < n; i++) {
    int v;
    if (!in.integer(v) || !in.get(sep)) return ends_in("advance list");
    if (i < out.count) out.advances[i] = v;
  }
  if (!in.skip(18)) return ends_in("glyph rectangles");
  for (int i = 0; i < n; i++) {
    int v[4];
    for (int k = 0; k < 4; k++) {
      if (!in.integer(v[k])) return ends_in("glyph rectangles");
      // The file may end right after its last number.
      bool last = i == n - 1 && k == 3;
      if (!in.get(sep) && !last) return ends_in("glyph rectangles");
    }
    if (i < out.count) out.rects[i] = {v[0], v[1], v[2], v[3]};
  }
  return fault;
}

bool read_metrics_file(const char* path, font_metrics& out, std::string& fault) {
  fault.clear();
  std::string text;
  bool more = false;
  if (!read_file_prefix(path, metrics_max_bytes, text, more)) {
    out = font_metrics();
    return false;
  }
  fault = parse_metrics(text.data(), text.size(), out);
  if (more && !fault.empty())
    fault += " (only the first " + std::to_string(metrics_max_bytes) + " bytes are read)";
  return true;
}

std::string keep_rects_on_sheet(font_metrics& m, int sheet_w, int sheet_h) {
  std::string fault;
  for (int i = 0; i < m.count; i++) {
    const glyph_box& r = m.rects[i];
    // In 64 bits: the sums of two file values cannot overflow.
    bool on_sheet = r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0 &&
                    (long long)r.x + r.w <= sheet_w && (long long)r.y + r.h <= sheet_h;
    if (on_sheet) continue;
    if (fault.empty())
      fault = "glyph " + std::to_string(i) + " rectangle " + std::to_string(r.x) + " " +
              std::to_string(r.y) + " " + std::to_string(r.w) + " " + std::to_string(r.h) +
              " lies off the " + std::to_string(sheet_w) + " x " + std::to_string(sheet_h) +
              " glyph sheet";
    m.rects[i] = {0, 0, 0, 0};
  }
  return fault;
}
