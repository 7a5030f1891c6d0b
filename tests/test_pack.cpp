// The picture pack: directory reading and its lookup rules, safe entry
// reading, and the pack builder (its core and the tess_pack command).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "gfx/pack.h"
#include "pack/pack_build.h"
#include "gfx/sprite.h"
#include "gfx_fixtures.h"

using harness::read_file;
using harness::write_file;

namespace {

std::string dir_with_def(const std::string& def) {
  std::string dir = gfx_test::media_dir();
  write_file(dir + "gfx.def", def);
  read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");
  return dir;
}

TEST(PackDirectory, LookupRules) {
  struct row {
    const char* def;
    int count;
    std::vector<std::pair<const char*, int>> lookups;
  } rows[] = {
      {"a.bmp 0 100\nb.jpg 100 2000\nend\n", 2, {{"a.bmp", 0}, {"b.jpg", 1}, {"zzz.jpg", 1}}},
      // One entry answers every name.
      {"only.bmp 0 5\nend 0 0\n", 1, {{"only.bmp", 0}, {"other.jpg", 0}}},
      // Tokens in any arrangement of blanks, tabs and line ends; "end" may
      // stand without numbers at the very end.
      {"a.bmp\t0 1 b.bmp\n\n1\n1   c.bmp 2 2 end", 3, {{"b.bmp", 1}, {"A.BMP", 2}, {"c.bmp", 2}}},
      {"end\nx.bmp 0 1\n", 0, {}},
      // Names compare byte for byte: the last entry is found without one.
      {"a.bmp 0 1\na.bmp 5 1\nlast.bmp 9 1\nend\n", 3, {{"a.bmp", 0}, {"last.bmp", 2}}},
  };
  for (const auto& r : rows) {
    dir_with_def(r.def);
    EXPECT_EQ(pack.count, r.count) << r.def;
    for (const auto& l : r.lookups) EXPECT_EQ(find_entry(l.first), l.second) << r.def << l.first;
  }
}

TEST(PackDirectory, ReadsAtMost1000RecordsWithoutEnd) {
  std::string def;
  for (int i = 0; i < 1001; i++) def += "p" + std::to_string(i) + ".bmp " + std::to_string(i) + " 1\n";
  dir_with_def(def);
  EXPECT_EQ(pack.count, 1000);
  EXPECT_STREQ(pack.names[999], "p999.bmp");
  EXPECT_EQ(find_entry("p1000.bmp"), 999);

  // A short file without "end": the records past its end stay empty.
  dir_with_def("a.bmp 7 3\n");
  EXPECT_EQ(pack.count, 1000);
  EXPECT_STREQ(pack.names[1], "");
  EXPECT_EQ(pack.offsets[1], 0);
  EXPECT_EQ(pack.sizes[1], 0);
}

TEST(PackDirectory, NamesAreReadBoundedTo31Characters) {
  std::string long_name(40, 'x');
  dir_with_def(long_name + " 0 1\nb.bmp 1 1\nend\n");
  EXPECT_EQ(pack.count, 2);
  EXPECT_EQ(std::strlen(pack.names[0]), 31u);
  EXPECT_TRUE(pack.name_too_long[0]);
  EXPECT_STREQ(pack.names[1], "b.bmp");  // the records after it stay in step
  EXPECT_EQ(pack.offsets[1], 1);
}

// Removes a file when the scope ends, also when a test fails on its way.
struct removed_at_end {
  std::string path;
  ~removed_at_end() { std::remove(path.c_str()); }
};

// Sparse files of gigabytes: the directory is read up to its byte limit only.
TEST(PackDirectory, AHugeDirectoryIsReadUpToItsLimit) {
  const struct {
    std::string head;
    int count;
    bool said;  // a line about the rest
  } rows[] = {
      {"a.bmp 0 1\nb.bmp 1 1\nend\n", 2, false},  // what follows "end" is never read
      {"a.bmp 0 1\nb.bmp 1 1\n", 1000, true},
  };
  for (const auto& r : rows) {
    std::string dir = gfx_test::media_dir();
    write_file(dir + "gfx.def", r.head);
    removed_at_end huge{dir + "gfx.def"};
    ASSERT_EQ(truncate(huge.path.c_str(), 64LL << 30), 0) << "no sparse files here";
    harness::stderr_capture err;
    read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");
    std::string said = err.text();
    EXPECT_EQ(pack.count, r.count) << r.head;
    EXPECT_STREQ(pack.names[1], "b.bmp") << r.head;
    EXPECT_EQ(said, r.said ? "gfx.def: longer than 1048576 bytes without \"end\"; the rest is "
                             "not read\n"
                           : "")
        << r.head;
  }
}

TEST(PackDirectory, MissingDirectoryEndsTheProgram) {
  std::string dir = gfx_test::media_dir();
  EXPECT_EXIT(read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def"), ::testing::ExitedWithCode(1),
              "Couldn't load .*/media/gfx.def\n");
}

// Pictures built into a real pack by the builder, loaded by sprites.
class PackPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_test::open_display();
    dir = gfx_test::media_dir();
    gfx_test::save_solid_bmp(dir + "red.bmp", 3, 2, 0xff0000);
    gfx_test::save_solid_bmp(dir + "green.bmp", 5, 4, 0x00ff00);
    std::string error;
    ASSERT_TRUE(build_pack(dir, {dir + "red.bmp", dir + "green.bmp"}, error)) << error;
    red_size = (int)read_file(dir + "red.bmp").size();
    // From here on the pictures exist only in the pack.
    std::remove((dir + "red.bmp").c_str());
    std::remove((dir + "green.bmp").c_str());
  }
  std::string dir;
  int red_size = 0;
};

TEST_F(PackPictures, SpritesDecodeTheirEntries) {
  read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");
  ASSERT_EQ(pack.count, 2);
  sprite red, green, other;
  EXPECT_EQ(red.load(dir.c_str(), "red.bmp", 0, 0), 0);
  EXPECT_EQ(red.width, 3);
  EXPECT_EQ(green.load(dir.c_str(), "green.bmp", 0, 0), 0);
  EXPECT_EQ(green.width, 5);
  // A name not in the directory silently gets the last entry.
  harness::stderr_capture err;
  EXPECT_EQ(other.load(dir.c_str(), "zzz.jpg", 0, 0), 0);
  EXPECT_EQ(err.text(), "");
  EXPECT_EQ(other.width, 5);
}

TEST_F(PackPictures, DirectoryWithOnlyEndLoadsPlainFiles) {
  write_file(dir + "gfx.def", "end\n");
  gfx_test::save_solid_bmp(dir + "plain.bmp", 6, 1, 0x0000ff);
  read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");
  sprite s;
  EXPECT_EQ(s.load(dir.c_str(), "plain.bmp", 0, 0), 0);
  EXPECT_EQ(s.width, 6);
}

TEST_F(PackPictures, BadEntriesAreReportedAndNeverReadOutsideTheFile) {
  int pak_size = (int)read_file(dir + "gfx.pak").size();
  std::string long_name(32, 'n');
  struct row {
    std::string def;
    std::string name;  // picture asked for
    std::string reason;
    bool remove_pak;
  } rows[] = {
      {long_name + " 0 10\nred.bmp 0 10\nend\n", long_name.substr(0, 31),
       "entry name longer than 31 characters in gfx.def", false},
      {"red.bmp -4 10\ngreen.bmp 0 1\nend\n", "red.bmp", "negative offset or length in gfx.def",
       false},
      {"red.bmp 0 -1\ngreen.bmp 0 1\nend\n", "red.bmp", "negative offset or length in gfx.def",
       false},
      {"red.bmp 0 " + std::to_string(pak_size + 1) + "\nend\n", "red.bmp",
       "entry reaches past the end of gfx.pak", false},
      {"red.bmp " + std::to_string(pak_size) + " 1\nend\n", "red.bmp",
       "entry reaches past the end of gfx.pak", false},
      {"red.bmp 2147483647 2147483647\nend\n", "red.bmp", "entry reaches past the end of gfx.pak",
       false},
      {"red.bmp 0 " + std::to_string(red_size) + "\nend\n", "red.bmp", "can't open gfx.pak", true},
      {"red.bmp 0 0\ngreen.bmp 0 1\nend\n", "red.bmp", "empty entry in gfx.def", false},
  };
  std::string pak = read_file(dir + "gfx.pak");
  for (const auto& r : rows) {
    write_file(dir + "gfx.pak", pak);
    sprite s;
    read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");  // the good directory first
    ASSERT_EQ(s.load(dir.c_str(), "green.bmp", 0, 0), 0);
    write_file(dir + "gfx.def", r.def);
    if (r.remove_pak) std::remove((dir + "gfx.pak").c_str());
    read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");
    harness::stderr_capture err;
    EXPECT_EQ(s.load(dir.c_str(), r.name.c_str(), 0, 0), -1) << r.def;
    EXPECT_EQ(err.text(), "Couldn't load " + r.name + ": " + r.reason + "\n") << r.def;
    EXPECT_EQ(s.width, 5) << r.def;  // the previous picture stays
    // Restore the builder's directory for the next row.
    write_file(dir + "gfx.def", "red.bmp 0 " + std::to_string(red_size) + "\ngreen.bmp " +
                                    std::to_string(red_size) + " " +
                                    std::to_string(pak_size - red_size) + "\nend\n");
  }
}

// A sparse data file: its size costs no disk and reading it is bounded.
TEST_F(PackPictures, AnEntryLargerThanAnyPictureIsNotRead) {
  const long long big = pack_entry_max_bytes + 1;
  removed_at_end pak{dir + "gfx.pak"};
  ASSERT_EQ(truncate(pak.path.c_str(), big), 0);
  write_file(dir + "gfx.def", "red.bmp 0 " + std::to_string(big) + "\nend\n");
  read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");
  sprite s;
  harness::stderr_capture err;
  EXPECT_EQ(s.load(dir.c_str(), "red.bmp", 0, 0), -1);
  EXPECT_EQ(err.text(), "Couldn't load red.bmp: entry larger than any picture in gfx.def\n");
}

TEST_F(PackPictures, UndecodableEntryReportsTheLibraryError) {
  write_file(dir + "gfx.def", "red.bmp 1 10\nend\n");  // starts inside the header
  read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");
  sprite s;
  harness::stderr_capture err;
  EXPECT_EQ(s.load(dir.c_str(), "red.bmp", 0, 0), -1);
  std::string text = err.text();
  EXPECT_EQ(text.rfind("Couldn't load red.bmp: ", 0), 0u) << text;
  EXPECT_EQ(s.surface, nullptr);
}

TEST(PackBuilder, WritesConcatenationAndDirectoryDeterministically) {
  std::string dir = gfx_test::media_dir();
  write_file(dir + "one.bmp", "1111");
  write_file(dir + "two.jpg", "222222");
  write_file(dir + "empty.bmp", "");
  std::string error;
  std::vector<std::string> files = {dir + "two.jpg", dir + "one.bmp", dir + "empty.bmp"};
  ASSERT_TRUE(build_pack(dir + "out", files, error)) << error;
  EXPECT_EQ(read_file(dir + "out/gfx.pak"), "2222221111");
  EXPECT_EQ(read_file(dir + "out/gfx.def"), "two.jpg 0 6\none.bmp 6 4\nempty.bmp 10 0\nend\n");
  std::string first = read_file(dir + "out/gfx.def") + read_file(dir + "out/gfx.pak");
  ASSERT_TRUE(build_pack(dir + "out", files, error));
  EXPECT_EQ(read_file(dir + "out/gfx.def") + read_file(dir + "out/gfx.pak"), first);
}

TEST(PackBuilder, RefusesNamesTheDirectoryCannotHold) {
  std::string dir = gfx_test::media_dir();
  std::string name31(27, 'a'), name32(28, 'a');
  for (const char* n : {"ok.bmp", "with space.bmp", "tab\t.bmp", "end", "dup.bmp"})
    write_file(dir + n, "x");
  write_file(dir + name31 + ".bmp", "x");
  write_file(dir + name32 + ".bmp", "x");
  struct row {
    std::vector<std::string> files;
    std::string fault;  // empty: accepted
  } rows[] = {
      {{name31 + ".bmp"}, ""},
      {{name32 + ".bmp"}, "name longer than 31 characters"},
      {{"with space.bmp"}, "name contains white space"},
      {{"tab\t.bmp"}, "name contains white space"},
      {{"ok.bmp", "missing.bmp"}, "No such file or directory"},
      {{"end"}, "name \"end\" closes the directory"},
      {{"dup.bmp", "dup.bmp"}, "name given twice"},
  };
  for (const auto& r : rows) {
    std::vector<std::string> paths;
    for (const auto& f : r.files) paths.push_back(dir + f);
    std::string out = dir + "out" + std::to_string(&r - rows);
    std::string error;
    bool ok = build_pack(out, paths, error);
    EXPECT_EQ(ok, r.fault.empty()) << r.files[0];
    if (!r.fault.empty()) {
      EXPECT_NE(error.find(r.fault), std::string::npos) << error;
      EXPECT_FALSE(harness::file_exists(out + "/gfx.def")) << r.files[0];
      EXPECT_FALSE(harness::file_exists(out + "/gfx.pak")) << r.files[0];
    }
  }
  std::vector<std::string> many(1001, dir + "ok.bmp");
  std::string error;
  EXPECT_FALSE(build_pack(dir + "many", many, error));
}

TEST(PackBuilder, CommandLine) {
  std::string dir = gfx_test::media_dir();
  // TESS_RUN_PREFIX: the emulator of a cross build, empty in a native one.
  std::string tool = std::string(TESS_RUN_PREFIX " ") + TESS_BINARY_DIR + "/tools/pack/tess_pack";
  write_file(dir + "a.bmp", "AA");
  write_file(dir + "b.bmp", "B");
  std::string ok = tool + " " + dir + "out " + dir + "a.bmp " + dir + "b.bmp";
  EXPECT_EQ(std::system(ok.c_str()), 0);
  EXPECT_EQ(read_file(dir + "out/gfx.def"), "a.bmp 0 2\nb.bmp 2 1\nend\n");
  EXPECT_EQ(read_file(dir + "out/gfx.pak"), "AAB");
  std::string bad = tool + " " + dir + "out2 " + dir + "nothere.bmp 2>" + dir + "err.txt";
  EXPECT_NE(std::system(bad.c_str()), 0);
  EXPECT_NE(read_file(dir + "err.txt").find("nothere.bmp"), std::string::npos);
  EXPECT_NE(std::system((tool + " " + dir + "out3 2>/dev/null").c_str()), 0);  // no files
}

}  // namespace
