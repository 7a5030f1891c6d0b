// Font metrics parsing, text measuring, alignment, hit test and word wrap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/metrics.h"
#include "gfx_fixtures.h"

namespace {

using gfx_test::glyph_spec;
using gfx_test::metrics_text;

std::string parse(const std::string& text, font_metrics& m) {
  return parse_metrics(text.data(), text.size(), m);
}

TEST(Metrics, ReadsTheToolLayout) {
  font_metrics m;
  EXPECT_EQ(parse(metrics_text({{'A', 0, 0, 7, 12}, {' ', 8, 0, 3, 12}, {'z', 12, 1, 5, 11}}), m),
            "");
  EXPECT_EQ(m.count, 3);
  EXPECT_EQ(m.chars[0], 'A');
  EXPECT_EQ(m.chars[1], ' ');  // a listed space keeps the pairs in step
  EXPECT_EQ(m.chars[2], 'z');
  EXPECT_EQ(m.advances[2], 6);
  EXPECT_EQ(m.rects[2].x, 12);
  EXPECT_EQ(m.rects[2].y, 1);
  EXPECT_EQ(m.rects[2].w, 5);
  EXPECT_EQ(m.rects[2].h, 11);
}

TEST(Metrics, HeadersAreSkippedByLengthWhateverTheySay) {
  std::string t = "XXXXXXXXXXXXX 2\n-----------------"  // 13, N, 18
                  "a b\n"
                  "###################"  // 19
                  "4 5\n"
                  "==================="  // 18 after the last separator
                  ;
  t.pop_back();
  t += "1 2 3 4\n5 6 7 8";  // no line end after the last number
  font_metrics m;
  EXPECT_EQ(parse(t, m), "");
  EXPECT_EQ(m.count, 2);
  EXPECT_EQ(m.chars[1], 'b');
  EXPECT_EQ(m.rects[1].x, 5);
  EXPECT_EQ(m.rects[1].h, 8);
}

TEST(Metrics, MalformedTextIsReportedAndReadSoFarIsKept) {
  std::string good = metrics_text({{'a', 0, 0, 4, 9}, {'b', 5, 0, 6, 9}});
  struct row {
    std::string text;
    std::string fault;
    int count;
  } rows[] = {
      {"", "no glyph count", 0},
      {"Glyph count: many\n", "no glyph count", 0},
      {good.substr(0, good.find("Glyph advance")), "text ends in the advance list", 2},
      {good.substr(0, good.size() - 6), "text ends in the glyph rectangles", 2},
      {"Glyph count: -3\nGlyph characters\nGlyph advance list\nGlyph rectangles:\n",
       "negative glyph count", 0},
  };
  for (const auto& r : rows) {
    font_metrics m;
    EXPECT_EQ(parse(r.text, m), r.fault) << r.text;
    EXPECT_EQ(m.count, r.count) << r.text;
  }
  font_metrics m;
  parse(good.substr(0, good.size() - 6), m);
  EXPECT_EQ(m.rects[0].w, 4);  // the complete first glyph survives
}

TEST(Metrics, MoreThan255GlyphsAreClampedAndTheListsStayInStep) {
  std::vector<glyph_spec> glyphs;
  for (int i = 0; i < 300; i++) glyphs.push_back({(char)('!' + i % 90), i, 0, i % 7 + 1, 9});
  font_metrics m;
  EXPECT_EQ(parse(metrics_text(glyphs), m), "glyph count 300 clamped to 255");
  EXPECT_EQ(m.declared, 300);
  EXPECT_EQ(m.count, 255);
  EXPECT_EQ(m.rects[254].x, 254);
  EXPECT_EQ(m.rects[254].w, 254 % 7 + 1);
}

TEST(Metrics, MissingFileIsNotAFault) {
  font_metrics m;
  std::string fault;
  EXPECT_FALSE(read_metrics_file("/nonexistent/verdana12.txt", m, fault));
  EXPECT_EQ(fault, "");
  EXPECT_EQ(m.count, 0);
}

}  // namespace

// Text drawing with the test font: A 4 wide (advance 5), B 9 wide (advance
// 10), I 0 wide (advance 1), spaces 4 wide, lines 8 high; the highlighted
// glyphs lie 8 rows lower on the sheet.
namespace {

constexpr int space = 4, line = 8;

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_test::open_display(320, 240);
    dir = gfx_test::media_dir();
    gfx_test::write_test_font(dir, "font", line);
    f.load(dir.c_str(), "font.bmp", 1, 0);
    f.load_metrics(dir.c_str(), "font.txt", space, line);
    gfx_test::fill_screen(0);
  }
  // The glyphs drawn on screen row y, left to right, as their characters
  // (lower case for highlighted ones); `first` gets the first one's x.
  std::string row_text(int y, int* first = nullptr) {
    std::string s;
    Uint32 prev = 0;
    for (int x = 0; x < screen_width(); x++) {
      Uint32 c = harness::pixel_rgb(x, y);
      if (c != prev && c != 0) {
        for (int i = 0; i < 3; i++) {
          if (c == gfx_test::font_colors[i]) s += "ABI"[i];
          if (c == gfx_test::font_bright[i]) s += "abi"[i];
        }
        if (first && s.size() == 1) *first = x;
      }
      prev = c;
    }
    return s;
  }
  std::string dir;
  font f;
};

TEST_F(FontTest, TextWidthAddsAdvances) {
  EXPECT_EQ(f.glyph_count, 3);
  EXPECT_EQ(f.text_width("AB"), 15);
  EXPECT_EQ(f.text_width(" "), space);
  EXPECT_EQ(f.text_width(""), 0);
  EXPECT_EQ(f.text_width("zA"), 10);  // an unlisted character measures as glyph 0
  EXPECT_EQ(f.last_width, 10.0f);
}

TEST_F(FontTest, PrintPlacesThePenByAlignment) {
  std::string w101 = std::string(20, 'A') + "I", w51 = std::string(10, 'A') + "I";
  std::string w50(10, 'A');
  struct row {
    std::string text;
    text_align align;
    int a, b;
    float pen;  // x before print
    int x;      // x of the drawn text
  } rows[] = {
      {w101, text_align::centre, 0, 0, 0, 109},  {w51, text_align::centre, 100, 200, 0, 124},
      {w50, text_align::right, 0, 0, 0, 270},    {w50, text_align::right, 20, 100, 0, 50},
      {w50, text_align::left, 0, 0, 33, 33},     {w50, text_align::left, 100, 200, 33, 33},
  };
  for (const auto& r : rows) {
    gfx_test::fill_screen(0);
    f.x = r.pen;
    f.y = 10;
    f.print(r.text.c_str(), r.align, r.a, r.b);
    EXPECT_EQ(f.x, (float)r.x) << r.text << " align " << (int)r.align;  // the pen is back at the start
    EXPECT_EQ(f.y, 10.0f);
    int first = -1;
    row_text(12, &first);
    EXPECT_EQ(first, r.x) << r.text << " align " << (int)r.align;
    EXPECT_EQ(f.last_width, (float)f.text_width(r.text.c_str()));
  }
}

TEST_F(FontTest, JustifyPaysOutFractionsOnePixelAtATime) {
  // Width 96 with 4 spaces over a span of 150: 13.5 extra per space, paid
  // as 13, 14, 13, 14; the line ends exactly at the span.
  f.x = 0;
  f.y = 20;
  f.print("AAA AAA AAA AAA AAAA", text_align::justified, 10, 160);
  EXPECT_EQ(f.x, 10.0f);
  EXPECT_EQ(f.last_width, 150.0f);
  int word_starts[] = {10, 42, 75, 107, 140};
  for (int x : word_starts) {
    EXPECT_EQ(harness::pixel_rgb(x, 22), gfx_test::font_colors[0]) << x;
    EXPECT_EQ(harness::pixel_rgb(x - 1, 22), 0u) << x;
  }
  // Width 90 over 150 (90 x 1.6 = 144 < 150): not stretched.
  f.print("AAA AAA AAA AA AA A", text_align::justified, 10, 160);
  EXPECT_EQ(f.last_width, 90.0f);
  // a = 0 keeps the pen and measures the span from 0; b = 0 means the screen.
  f.x = 40;
  f.print("AAA AAA", text_align::justified, 0, 40);
  EXPECT_EQ(f.x, 40.0f);
  EXPECT_EQ(f.last_width, 40.0f);
  f.print(std::string(40, 'A').insert(20, " ").c_str(), text_align::justified, 100, 0);
  EXPECT_EQ(f.last_width, 220.0f);
}

TEST_F(FontTest, StyleTakesTheHighlightedRow) {
  f.x = 5;
  f.y = 30;
  f.style = 1;
  f.print("AB", text_align::left, 0, 0);
  EXPECT_EQ(row_text(31), "ab");
  f.style = 0;
  f.y = 50;
  f.print("BA", text_align::left, 0, 0);
  EXPECT_EQ(row_text(51), "BA");
}

TEST_F(FontTest, HitExcludesTheEdges) {
  f.x = 10;
  f.y = 100;
  f.print("AAAAAAAA", text_align::left, 0, 0);  // 40 wide
  struct row {
    int px, py, hit;
  } rows[] = {{10, 101, 0}, {11, 101, 1}, {49, 101, 1}, {50, 101, 0},
              {20, 100, 0}, {20, 107, 1}, {20, 108, 0}};
  for (const auto& r : rows) EXPECT_EQ(f.hit(r.px, r.py), r.hit) << r.px << "," << r.py;
  font flat;  // line height 0, like the level number's font
  flat.load_metrics(dir.c_str(), "font.txt", space, 0);
  flat.x = 10;
  flat.y = 100;
  flat.print("AAAA", text_align::left, 0, 0);
  EXPECT_EQ(flat.hit(12, 100), 0);
}

TEST_F(FontTest, MissingMetricsGiveAFontThatMeasuresAndDrawsNothing) {
  harness::stderr_capture err;
  f.load_metrics(dir.c_str(), "nothere.txt", space, line);
  EXPECT_EQ(err.text(), "Couldn't load nothere.txt\n");
  EXPECT_EQ(f.text_width("AB A"), 0);
  f.x = 10;
  f.y = 10;
  f.print("AB A", text_align::centre, 0, 0);
  f.print_wrapped("AB  A", 10, text_align::left, 0, 0);
  EXPECT_EQ(harness::distinct_colors(), 1);
  EXPECT_EQ(f.hit(11, 11), 0);
}

TEST_F(FontTest, OverlargeGlyphCountIsClampedWithAMessage) {
  std::vector<gfx_test::glyph_spec> glyphs;
  for (int i = 0; i < 300; i++) glyphs.push_back({(char)(i < 255 ? 'A' : 'B'), 1, 1, 4, 6});
  harness::write_file(dir + "big.txt", gfx_test::metrics_text(glyphs));
  harness::stderr_capture err;
  f.load_metrics(dir.c_str(), "big.txt", space, line);
  EXPECT_EQ(err.text(), "Metrics big.txt: glyph count 300 clamped to 255\n");
  EXPECT_EQ(f.glyph_count, 255);
  EXPECT_EQ(f.glyph_index[(unsigned char)'A'], 254);  // the later number wins
  EXPECT_EQ(f.glyph_index[(unsigned char)'B'], 0);    // listed past the 255th
}

// The test sheet is 20 x 17 pixels.
TEST_F(FontTest, GlyphRectanglesOffTheSheetAreEmptiedWithTheMetricsMessage) {
  const struct {
    glyph_spec a;   // glyph A's rectangle; B stays 6 1 9 6
    bool kept;
  } rows[] = {
      {{'A', 1, 1, 4, 6}, true},
      {{'A', 0, 0, 20, 17}, true},  // the whole sheet
      {{'A', 16, 1, 0, 6}, true},   // no width
      {{'A', 2147483647, 1, 4, 6}, false},
      {{'A', 1, 1, 2147483647, 6}, false},
      {{'A', 1, 2147483647, 4, 2147483647}, false},
      {{'A', 17, 1, 4, 6}, false},  // one column past the right edge
      {{'A', 1, 12, 4, 6}, false},  // one row past the bottom
      {{'A', -1, 1, 4, 6}, false},
      {{'A', 1, 1, -4, 6}, false},
  };
  for (const auto& r : rows) {
    const glyph_spec& a = r.a;
    harness::write_file(dir + "rect.txt", metrics_text({a, {'B', 6, 1, 9, 6}}));
    harness::stderr_capture err;
    f.load_metrics(dir.c_str(), "rect.txt", space, line);
    const std::string said = err.text();
    const std::string at = std::to_string(a.x) + " " + std::to_string(a.y) + " " +
                           std::to_string(a.w) + " " + std::to_string(a.h);
    if (r.kept) {
      EXPECT_EQ(said, "") << at;
      EXPECT_EQ(f.text_width("AB"), a.w + 1 + 10) << at;
    } else {
      EXPECT_EQ(said, "Metrics rect.txt: glyph 0 rectangle " + at +
                          " lies off the 20 x 17 glyph sheet\n");
      EXPECT_EQ(f.text_width("AB"), 1 + 10) << at;
      f.x = f.y = 0;
      f.print("ABA", text_align::centre, 0, 0);  // centred: the arithmetic meets only sane widths
      EXPECT_EQ(f.x, (320 - 12) / 2) << at;
    }
  }
}

TEST_F(FontTest, WithoutASheetRectanglesAreHeldToTheLargestSheet) {
  font bare;
  harness::write_file(dir + "far.txt", metrics_text({{'A', 4000, 0, 96, 6}, {'B', 4000, 0, 97, 6}}));
  harness::stderr_capture err;
  bare.load_metrics(dir.c_str(), "far.txt", space, line);
  EXPECT_EQ(err.text(), "Metrics far.txt: glyph 1 rectangle 4000 0 97 6 lies off the 4096 x 4096 "
                        "glyph sheet\n");
  EXPECT_EQ(bare.text_width("AB"), 97 + 1);
}

// A sparse file of gigabytes is read up to the byte limit only.
TEST_F(FontTest, AHugeMetricsFileIsReadUpToItsLimit) {
  const std::string text = metrics_text(gfx_test::test_glyphs());
  const struct {
    std::string head;
    std::string said;
  } rows[] = {
      {text, ""},  // what follows the rectangles is never read
      {text.substr(0, text.size() - 8),
       "Metrics huge.txt: text ends in the glyph rectangles (only the first 1048576 bytes are "
       "read)\n"},
  };
  struct removed_at_end {
    std::string path;
    ~removed_at_end() { std::remove(path.c_str()); }
  } huge{dir + "huge.txt"};
  for (const auto& r : rows) {
    harness::write_file(huge.path, r.head);
    ASSERT_EQ(truncate(huge.path.c_str(), 64LL << 30), 0) << "no sparse files here";
    harness::stderr_capture err;
    f.load_metrics(dir.c_str(), "huge.txt", space, line);
    EXPECT_EQ(err.text(), r.said);
    EXPECT_EQ(f.glyph_count, 3);
  }
}

TEST_F(FontTest, PrintWrappedBreaksLines) {
  struct row {
    std::string text;
    int a, b;
    std::vector<std::string> lines;
  } rows[] = {
      {"AAA AAA AAA", 0, 40, {"AAAAAA", "AAA"}},
      {"AB  ", 0, 100, {"AB"}},
      {"A  B", 0, 100, {"A", "B"}},
      {"A     B", 0, 100, {"A", "", "B"}},  // a break, then one empty line
      {"AAAAAAAAAAAA", 0, 22, {"AAAA", "AAAA", "AAAA"}},  // a word wider than the span
      {"AA AAAAAAAAAA", 0, 22, {"AA", "AAAA", "AAAA", "AA"}},
      {"BB", 0, 5, {"B", "B"}},  // a single glyph wider than the span
      {"AAA AAA", 100, 0, {"AAAAAA"}},  // b = 0: the span reaches the screen's edge
  };
  for (const auto& r : rows) {
    gfx_test::fill_screen(0);
    f.x = (float)r.a;
    f.y = 0;
    f.print_wrapped(r.text.c_str(), 10, text_align::left, r.a, r.b);
    std::vector<std::string> got;
    for (int y = 1; y < 240; y += 10) got.push_back(row_text(y));
    EXPECT_EQ(f.y, 10.0f * r.lines.size()) << r.text;  // one step per line
    while (!got.empty() && got.back().empty()) got.pop_back();
    std::vector<std::string> want = r.lines;
    while (!want.empty() && want.back().empty()) want.pop_back();
    EXPECT_EQ(got, want) << r.text;
  }
}

TEST_F(FontTest, WrappedLinesKeepTheSpacesOfAParagraphMark) {
  // Right-aligned lines show their trailing spaces by where they start.
  struct row {
    std::string text;
    std::vector<int> starts;  // x of each line's first glyph
  } rows[] = {
      {"AB  ", {100 - 15 - 2 * space}},
      {"A  B", {100 - 5 - space, 100 - 10}},
  };
  for (const auto& r : rows) {
    gfx_test::fill_screen(0);
    f.y = 0;
    f.print_wrapped(r.text.c_str(), 10, text_align::right, 0, 100);
    for (size_t i = 0; i < r.starts.size(); i++) {
      int first = -1;
      row_text(1 + 10 * (int)i, &first);
      EXPECT_EQ(first, r.starts[i]) << r.text << " line " << i;
    }
  }
}

TEST_F(FontTest, JustifiedWrapDrawsTheLineBeforeAMarkAtThePen) {
  f.x = 0;
  f.y = 0;
  // Span 40: "AAA AAA" is stretched to 40, the line before the mark is drawn
  // unstretched at the pen (left at 10 by the justified line), and the short
  // last line is not stretched.
  f.print_wrapped("AAA AAA AAA AAA  AAA", 10, text_align::justified, 10, 50);
  int second_word[] = {35, 29, -1};
  for (int i = 0; i < 3; i++) {
    int first = -1;
    std::string text = row_text(1 + 10 * i, &first);
    EXPECT_EQ(first, 10) << i;
    EXPECT_EQ(text, i < 2 ? "AAAAAA" : "AAA") << i;
    if (second_word[i] > 0) {
      EXPECT_EQ(harness::pixel_rgb(second_word[i], 1 + 10 * i), gfx_test::font_colors[0]) << i;
      EXPECT_EQ(harness::pixel_rgb(second_word[i] - 1, 1 + 10 * i), 0u) << i;
    }
  }
}

}  // namespace
