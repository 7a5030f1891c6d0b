// Font metrics parsing, text measuring, alignment, hit test and word wrap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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
