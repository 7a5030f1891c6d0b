// Bytes above 127 in every file the game reads: level cells, pack names and
// entry bytes, font glyph characters. `char` is signed on x86 and unsigned on
// ARM, so each reader must treat a byte as 0 to 255 to give the same result
// on both; a reader that leaks the sign shows here as a negative code, a lost
// name or an out-of-range glyph index.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/state.h"
#include "game/levels.h"
#include "gfx/font.h"
#include "gfx/metrics.h"
#include "gfx/pack.h"
#include "pack/pack_build.h"
#include "gfx_fixtures.h"

namespace {

using harness::read_file;
using harness::write_file;

// Every byte from 128 to 255 in a level's cells is reported with its value
// as an unsigned number and read as an empty cell.
TEST(HighBytes, LevelCellsAreReportedAsCodesUpTo255) {
  std::string bytes(level_file_size, '\0');
  for (int l = 1; l < level_count; l++) {
    bytes[l * 100 + 0] = cell_start;
    bytes[l * 100 + 1] = cell_goal;
  }
  // Levels 1 and 2 hold 128 to 255 in their first 128 cells.
  for (int i = 0; i < 128; i++) bytes[(i / 100) * 100 + i % 100] = static_cast<char>(128 + i);
  bytes[100 + 50] = cell_start;
  bytes[100 + 51] = cell_goal;

  std::string dir = harness::make_game_dir();
  const std::string path = dir + "/media/level.txt";
  write_file(path, bytes);
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  harness::stderr_capture err;
  read_levels(f, path.c_str(), harness::game().levels);
  std::fclose(f);
  std::string said = err.text();
  for (int code = 128; code < 256; code++)
    EXPECT_NE(said.find("holds code " + std::to_string(code) + ";"), std::string::npos) << code;
  EXPECT_EQ(said.find("code -"), std::string::npos) << said;
  for (int l = 0; l < 2; l++)
    for (int x = 0; x < board_size; x++)
      for (int y = 0; y < board_size; y++) {
        EXPECT_GE(harness::game().levels[l][x][y], 0);
        EXPECT_LE(harness::game().levels[l][x][y], cell_teleport_last);
      }
  EXPECT_EQ(harness::game().levels[1][7][2], 0);  // byte 255 in cell (7, 2), read as empty
  EXPECT_EQ(harness::game().levels[1][0][5], cell_start);
}

// A pack whose names and bytes lie above 127, with offsets past 127: the
// directory keeps the names whole (0xA0 is not white space), the lookup finds
// them, and each entry comes back byte for byte.
TEST(HighBytes, PackNamesAndEntriesKeepTheirBytes) {
  std::string dir = gfx_test::media_dir();
  std::string pak;
  for (int i = 0; i < 400; i++) pak += static_cast<char>(128 + i % 128);
  write_file(dir + "gfx.pak", pak);
  const std::string name1 = "\xc9t\xe9.bmp", name2 = "\xff\xa0x.bmp";
  write_file(dir + "gfx.def", name1 + " 130 140\n" + name2 + " 255 2\nend\n");
  read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");
  ASSERT_EQ(pack.count, 2);
  EXPECT_EQ(pack.names[0], name1);
  EXPECT_EQ(pack.names[1], name2);
  EXPECT_EQ(pack.offsets[1], 255);
  EXPECT_EQ(find_entry(name1.c_str()), 0);
  struct row {
    int index, offset, size;
  } rows[] = {{0, 130, 140}, {1, 255, 2}};
  for (const auto& r : rows) {
    std::vector<unsigned char> out;
    const char* why = "";
    ASSERT_TRUE(read_entry(r.index, out, &why)) << why;
    ASSERT_EQ(out.size(), static_cast<size_t>(r.size));
    for (int i = 0; i < r.size; i++)
      EXPECT_EQ(out[i], static_cast<unsigned char>(pak[r.offset + i])) << r.index << " " << i;
    EXPECT_GE(out[0], 128);
  }
}

// The pack builder and the reader agree on a file name made of high bytes.
TEST(HighBytes, BuiltPackFindsAHighByteName) {
  std::string dir = gfx_test::media_dir();
  const std::string name = "\xe0\xf1\x80.bmp";
  write_file(dir + name, "\xff\xfe\x80");
  std::string error;
  ASSERT_TRUE(build_pack(dir + "out", {dir + name}, error)) << error;
  read_pack_dir((dir + "out/").c_str(), "gfx.pak", "gfx.def");
  ASSERT_EQ(pack.count, 1);
  EXPECT_EQ(pack.names[0], name);
  std::vector<unsigned char> out;
  const char* why = "";
  ASSERT_TRUE(read_entry(0, out, &why)) << why;
  EXPECT_EQ(out, (std::vector<unsigned char>{0xff, 0xfe, 0x80}));
}

// Glyphs for characters 128, 233 and 255: the metrics keep them as those
// values and a font measures text holding them with their own widths.
TEST(HighBytes, GlyphCharactersAbove127MeasureWithTheirOwnWidths) {
  const std::vector<gfx_test::glyph_spec> glyphs = {
      {'A', 0, 0, 2, 8}, {'\x80', 3, 0, 5, 8}, {'\xe9', 9, 0, 7, 8}, {'\xff', 17, 0, 11, 8}};
  font_metrics m;
  std::string text = gfx_test::metrics_text(glyphs);
  ASSERT_EQ(parse_metrics(text.data(), text.size(), m), "");
  EXPECT_EQ(m.chars[1], 128);
  EXPECT_EQ(m.chars[2], 233);
  EXPECT_EQ(m.chars[3], 255);

  std::string dir = gfx_test::media_dir();
  write_file(dir + "high.txt", text);
  font f;
  f.load_metrics(dir.c_str(), "high.txt", 4, 8);
  struct row {
    const char* text;
    int width;  // glyph widths plus one pixel each, spaces 4
  } rows[] = {
      {"\x80", 6}, {"\xe9", 8}, {"\xff", 12}, {"A\xe9 \xff", 3 + 8 + 4 + 12},
  };
  for (const auto& r : rows) EXPECT_EQ(f.text_width(r.text), r.width) << r.text;
}

}  // namespace
