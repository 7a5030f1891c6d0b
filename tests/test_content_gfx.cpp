// The game's own pictures and fonts as each profile ships them: every picture
// the game asks for is in the pack, decodes and has its layout's size; the
// glyph sheets and metrics load through the game's font code and cover its
// texts; the panels show the buttons where the game tests them; the help
// pages stop short of their bottom lines.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "assets_table.h"
#include "gfx/assets.h"
#include "gfx/font.h"
#include "gfx/metrics.h"
#include "gfx/pack.h"
#include "harness/harness.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "screens/screens.h"
#include "texts.h"

namespace fs = std::filesystem;

namespace {

struct profile {
  const char* name;
  int controls, s, w, h;  // as content/profiles/<name>/config.tll says
};

void PrintTo(const profile& p, std::ostream* os) { *os << p.name; }

profile read_profile(const char* name) {
  profile p{name, 0, 0, 0, 0};
  std::string path = std::string(TESS_SOURCE_DIR) + "/content/profiles/" + name + "/config.tll";
  std::ifstream in(path);
  in >> p.controls >> p.s >> p.w >> p.h;
  return p;
}

std::vector<profile> profiles() {
  std::vector<profile> out;
  for (const char* n : harness::profile_names())
    out.push_back(read_profile(n));
  return out;
}

// The profile's column of content/profiles/layout.txt, as the game has it.
const layout::screen_layout& layout_of(const profile& p) {
  for (const auto& l : layout::layouts)
    if (p.name == std::string(l.name)) return l;
  ADD_FAILURE() << p.name << " has no column in content/profiles/layout.txt";
  return layout::layouts[0];
}

std::string gen_prefix(const profile& p) { return std::string(TESS_GEN_DIR) + "/" + p.name + "/"; }

struct surface_ptr {
  SDL_Surface* s = nullptr;
  ~surface_ptr() {
    if (s) SDL_FreeSurface(s);
  }
};

// Decodes a pack entry found by its exact name; null when it is missing.
SDL_Surface* decode_entry(const char* name) {
  int i = find_entry(name);
  if (i < 0 || std::string(pack.names[i]) != name) return nullptr;
  std::vector<unsigned char> bytes;
  const char* why = nullptr;
  if (!read_entry(i, bytes, &why)) return nullptr;
  return IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

Uint8 index_at(SDL_Surface* s, int x, int y) {
  return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x];
}

Uint32 rgb_at(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 v = 0;
  for (int k = 0; k < s->format->BytesPerPixel; k++) v |= Uint32(row[x * s->format->BytesPerPixel + k]) << (8 * k);
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
}

class Content : public ::testing::TestWithParam<profile> {
 protected:
  void SetUp() override {
    const profile& p = GetParam();
    ASSERT_TRUE(harness::file_exists(gen_prefix(p) + "gfx.def"))
        << "the build made no pictures for " << p.name;
    read_pack_dir(gen_prefix(p).c_str(), pack_data_file, pack_dir_file);
  }
};

// ---- pictures ----

enum kind { jpeg, paletted };
struct picture {
  std::string name;
  kind k;
  int w, h;        // required size, pixels; for sheets the frame size
  int frames = 0;  // frames a sheet must hold, 0 for a single picture
};

std::vector<picture> pictures(const profile& p) {
  const int s = p.s, cell = 24 * s, board = 240 * s;
  std::vector<picture> out;
  for (const char* n : {"loading.jpg", "intro.jpg", "gra.jpg", "areyou.jpg", "bad.jpg", "level.jpg",
                        "end1.jpg", "end3.jpg", "end4.jpg"})
    out.push_back({n, jpeg, p.w, p.h});
  for (int g = 1; g <= 8; g++) {
    out.push_back({std::to_string(g) + ".jpg", jpeg, board, board});
    out.push_back({g == 1 ? "klocki.jpg" : "klocki" + std::to_string(g) + ".jpg", jpeg, cell, cell, 21});
  }
  out.push_back({"ja.bmp", paletted, cell, cell, 20});
  out.push_back({"particle.bmp", paletted, 5 * s, 5 * s, 6});
  // The end scene's border strip, drawn at x 0 and again where the layout
  // puts its right copy, which ends at the screen's right edge.
  out.push_back({"end2.jpg", jpeg, layout_of(p).end_border_w * s, p.h});
  return out;
}

TEST_P(Content, EveryPictureIsPackedAtItsLayoutsSize) {
  for (const picture& want : pictures(GetParam())) {
    SCOPED_TRACE(want.name);
    surface_ptr pic{decode_entry(want.name.c_str())};
    ASSERT_NE(pic.s, nullptr) << IMG_GetError();
    if (want.frames == 0) {
      EXPECT_EQ(pic.s->w, want.w);
      EXPECT_EQ(pic.s->h, want.h);
    } else {
      EXPECT_EQ(pic.s->w % want.w, 0);
      EXPECT_EQ(pic.s->h % want.h, 0);
      EXPECT_GE((pic.s->w / want.w) * (pic.s->h / want.h), want.frames);
    }
    if (want.k == paletted) {
      ASSERT_EQ(pic.s->format->BitsPerPixel, 8);
      ASSERT_NE(pic.s->format->palette, nullptr);
    } else {
      EXPECT_EQ(pic.s->format->palette, nullptr);
    }
  }
}

// Every picture and glyph sheet the game loads by name is found in the pack
// by the game's own look-up.
TEST_P(Content, ThePackHoldsEveryPictureTheCodeNames) {
  EXPECT_EQ(asset::packed_count, 32);
  for (const char* n : asset::packed) {
    int i = find_entry(n);
    EXPECT_TRUE(i >= 0 && std::string(n) == pack.names[i]) << n;
  }
}

// ---- fonts ----

struct font_file {
  font* object;
  const char* name;
  layout::font_spacing spacing;  // as the asset list loads it
  const char* must_cover;
};
const std::string printable = [] {
  std::string t;
  for (int c = 33; c < 127; c++) t += static_cast<char>(c);
  return t;
}();
const font_file fonts[] = {
    {&font_large, "verdana12", layout::font_verdana12, printable.c_str()},
    {&font_small, "verdana7", layout::font_verdana7, printable.c_str()},
    {&font_medium, "verdana10", layout::font_verdana10, printable.c_str()},
    {&font_level_number, "bravo80", layout::font_bravo80, "0123456789"}};

bool has_ink(SDL_Surface* sheet, const glyph_box& r, int dy) {
  const Uint8 key = index_at(sheet, 0, 0);
  for (int y = r.y + dy; y < r.y + dy + r.h; y++)
    for (int x = r.x; x < r.x + r.w; x++)
      if (index_at(sheet, x, y) != key) return true;
  return false;
}

TEST_P(Content, GlyphSheetsAndMetricsLoadThroughTheFontsAndCoverTheTexts) {
  const profile& p = GetParam();
  for (const font_file& ff : fonts) {
    SCOPED_TRACE(ff.name);
    std::string txt = gen_prefix(p) + ff.name + ".txt";
    font_metrics m;
    std::string fault;
    ASSERT_TRUE(read_metrics_file(txt.c_str(), m, fault));
    EXPECT_EQ(fault, "");
    font& f = *ff.object;
    f.load_metrics(gen_prefix(p).c_str(), (std::string(ff.name) + ".txt").c_str(),
                  ff.spacing.space * p.s, ff.spacing.line * p.s);
    ASSERT_EQ(f.glyph_count, m.count);
    for (const char* c = ff.must_cover; *c; c++) {
      unsigned char u = static_cast<unsigned char>(*c);
      EXPECT_TRUE(f.glyph_index[u] != 0 || m.chars[0] == u) << "no glyph for " << *c;
    }
    surface_ptr sheet{decode_entry((std::string(ff.name) + ".bmp").c_str())};
    ASSERT_NE(sheet.s, nullptr);
    ASSERT_EQ(sheet.s->format->BitsPerPixel, 8);
    // Both rows of every glyph lie on the sheet and show something; the
    // highlighted row looks different.
    const int rows = ff.spacing.line > 0 ? 2 : 1;
    bool highlight_differs = false;
    for (int i = 0; i < f.glyph_count; i++) {
      const glyph_box& r = f.glyph_rect[i];
      ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= sheet.s->w &&
                  r.y + r.h + f.line_height * (rows - 1) <= sheet.s->h)
          << "glyph " << m.chars[i];
      EXPECT_LE(r.h, ff.spacing.line > 0 ? f.line_height : r.h);
      for (int row = 0; row < rows; row++)
        EXPECT_TRUE(has_ink(sheet.s, r, row * f.line_height)) << "glyph " << m.chars[i];
      for (int y = 0; rows == 2 && y < r.h && !highlight_differs; y++)
        for (int x = 0; x < r.w; x++)
          if (rgb_at(sheet.s, r.x + x, r.y + y) != rgb_at(sheet.s, r.x + x, r.y + y + f.line_height))
            highlight_differs = true;
    }
    if (rows == 2) EXPECT_TRUE(highlight_differs);
  }
}

// The build makes the profiles of the layout table's columns: a profile
// folder without a column would ship nothing, unnoticed.
TEST(ContentProfiles, EveryProfileFolderHasALayoutColumn) {
  std::set<std::string> folders, columns;
  for (const auto& e : fs::directory_iterator(std::string(TESS_SOURCE_DIR) + "/content/profiles"))
    if (e.is_directory()) folders.insert(e.path().filename().string());
  for (const char* n : harness::profile_names()) columns.insert(n);
  EXPECT_EQ(folders, columns);
}

// The game's own texts use no character outside what the sheets hold.
TEST(ContentTexts, TheGamesTextsArePrintableAscii) {
  std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
  for (const char* dir : {"/src/screens", "/src/game"}) {
    for (const auto& e : fs::directory_iterator(std::string(TESS_SOURCE_DIR) + dir)) {
      std::string text = harness::read_file(e.path().string());
      for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
        for (unsigned char c : (*m)[1].str())
          EXPECT_TRUE(c >= 32 && c < 127) << e.path() << ": " << (*m)[1];
    }
  }
}

// ---- layouts, with the fonts the game loads ----

// Pixels of gra.jpg close to the labels' white inside a rectangle.
int bright_pixels(SDL_Surface* pic, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(pic->h, y0 + h); y++)
    for (int x = std::max(0, x0); x < std::min(pic->w, x0 + w); x++) {
      Uint32 c = rgb_at(pic, x, y);
      if (((c >> 16) & 255) > 210 && ((c >> 8) & 255) > 210 && (c & 255) > 200) n++;
    }
  return n;
}

TEST_P(Content, ThePanelShowsTheButtonsWhereTheGameTestsThem) {
  const profile& p = GetParam();
  const int s = p.s;
  const layout::font_spacing medium = layout::font_verdana10;
  font_medium.load_metrics(gen_prefix(p).c_str(), "verdana10.txt", medium.space * s, medium.line * s);
  surface_ptr panel{decode_entry("gra.jpg")};
  ASSERT_NE(panel.s, nullptr);
  struct button {
    const char* label;
    int x, y;
  };
  // Where the layout puts the labels; where they lie over the board the panel
  // shows none.
  std::vector<button> shown;
  const layout::screen_layout& l = layout_of(p);
  auto at = [&](const char* label, layout::point spot) {
    const int x = spot.x == layout::right_edge
                      ? p.w - font_medium.text_width(label) - layout::right_edge_gap * s
                      : spot.x * s;
    return button{label, x, spot.y * s};
  };
  if (l.button_plates)
    shown = {at(text::button_restart, l.restart), at(text::button_quit, l.quit),
             at(text::button_undo, l.undo)};
  for (const button& b : shown) {
    const int w = font_medium.text_width(b.label);
    EXPECT_GT(bright_pixels(panel.s, b.x, b.y, w, medium.line * s), 12 * s * s) << b.label;
    // nothing bright just past the label's end: the label is not wider than
    // the rectangle the game tests
    EXPECT_LT(bright_pixels(panel.s, b.x + w + 2 * s, b.y + 3 * s, 6 * s, 10 * s), 3 * s * s) << b.label;
  }
  if (p.controls == control::pointer) {  // the on-screen arrows
    const layout::point size = layout::arrow_size;
    for (const layout::point& a :
         {layout::arrow_down, layout::arrow_up, layout::arrow_right, layout::arrow_left})
      EXPECT_GT(bright_pixels(panel.s, (a.x + 10) * s, (a.y + 4) * s, (size.x - 20) * s,
                              (size.y - 8) * s),
                20 * s * s)
          << a.x << "," << a.y;
  }
}

class Shipped : public ::testing::TestWithParam<profile> {
 protected:
  void SetUp() override {
    const profile& p = GetParam();
    std::string media = harness::dist_media(p.name);
    ASSERT_TRUE(harness::file_exists(media + "/gfx.def")) << "no dist media for " << p.name;
    harness::make_game_dir(media);
    harness::stderr_capture err;
    harness::start_game();
    log_ = err.text();
  }
  std::string log_;
};

// The whole set loads through the asset lists without a complaint.
TEST_P(Shipped, EveryPictureAndFontLoads) {
  for (const char* what : {".jpg", ".bmp", ".txt"})
    EXPECT_EQ(log_.find(what), std::string::npos) << log_;
  EXPECT_EQ(screen_width(), GetParam().w);
}

// Rows of the screen above the bottom lines that hold anything but black.
int lit_rows(int from, int to) {
  int n = 0;
  for (int y = from; y < to; y++)
    for (int x = 0; x < screen_width(); x++)
      if (harness::pixel_rgb(x, y) != 0) {
        n++;
        break;
      }
  return n;
}

TEST_P(Shipped, HelpPagesEndAboveTheirBottomLines) {
  const int s = GetParam().s;
  for (void (*page)() : {page1, page2, page3}) {
    SDL_FillRect(screen, nullptr, 0);
    page();
    EXPECT_GT(lit_rows(0, 170 * s), 0);
    EXPECT_EQ(lit_rows(180 * s - 5 * s, 180 * s), 0);
  }
}

// Labels stop before what the game draws right of them.
TEST_P(Shipped, OptionsLabelsAndAnswersDoNotRunIntoTheirNeighbours) {
  const profile& p = GetParam();
  const int s = p.s;
  const layout::screen_layout& l = layout_of(p);
  font& f10 = font_medium;
  for (const char* label : {"Music Vol:", "Sfx Vol:"}) EXPECT_LT(f10.text_width(label), 72 * s) << label;
  EXPECT_LT(f10.text_width("<"), 22 * s);
  EXPECT_LT(f10.text_width("8"), 18 * s);
  const bool full_screen = l.display_setting == layout::display_setting_kind::full_screen;
  EXPECT_LT(f10.text_width(full_screen ? text::options_full_screen : text::options_fade),
            (l.display_value_x - l.options_x) * s);
  // YES, the centred slash and NO on one row
  const int yes_x = l.yes_x * s;
  font& f12 = font_large;
  const int slash_x = (p.w - f12.text_width("/")) / 2;
  EXPECT_LT(yes_x + f12.text_width("YES"), slash_x);
  EXPECT_LT(slash_x + f12.text_width("/"), yes_x + 64 * s);
  EXPECT_LE(f12.text_width("ARE YOU SURE???"), p.w);
}

INSTANTIATE_TEST_SUITE_P(Profiles, Content, ::testing::ValuesIn(profiles()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Profiles, Shipped, ::testing::ValuesIn(profiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
