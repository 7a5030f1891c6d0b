// The level file reader and the board set-up: byte order, damaged files and
// the marker placed on the start cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "gfx/assets.h"
#include "harness/harness.h"

namespace {

// A level file of `size` bytes holding a sound level "S1G" in every record.
std::string level_file(std::size_t size = level_file_size) {
  std::string bytes(level_file_size, '\0');
  for (int l = 0; l < level_count; l++) {
    bytes[l * 100 + 0] = cell_start;
    bytes[l * 100 + 1] = 1;
    bytes[l * 100 + 2] = cell_goal;
  }
  bytes.resize(size);
  return bytes;
}

// Reads `bytes` through read_levels from a real file; returns what it wrote
// to standard error.
std::string read_from(const std::string& bytes) {
  std::string dir = harness::make_game_dir();
  const std::string path = dir + "/media/level.txt";
  harness::write_file(path, bytes);
  FILE* f = fopen(path.c_str(), "rb");
  EXPECT_NE(f, nullptr);
  harness::stderr_capture err;
  read_levels(f, path.c_str(), harness::game().levels);
  fclose(f);
  return err.text();
}

int count_lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(Levels, BytesFollowLevelRowColumnOrder) {
  std::string bytes = level_file();
  bytes[3] = cell_right;                     // level 1, column 3, row 0
  bytes[99] = 9;                             // level 1, bottom-right
  bytes[100 + 5 * 10 + 7] = 4;               // level 2, column 7, row 5
  bytes[7999] = 21;                          // level 80, bottom-right ...
  bytes[7900 + 4] = 18;                      // ... with its partner
  EXPECT_EQ(read_from(bytes), "");
  EXPECT_EQ(harness::game().levels[0][0][0], cell_start);
  EXPECT_EQ(harness::game().levels[0][3][0], cell_right);
  EXPECT_EQ(harness::game().levels[0][9][9], 9);
  EXPECT_EQ(harness::game().levels[1][7][5], 4);
  EXPECT_EQ(harness::game().levels[1][5][7], 0);
  EXPECT_EQ(harness::game().levels[79][9][9], 21);
}

TEST(Levels, ShortFileReadsMissingCellsAsEmptyWithOneMessage) {
  std::string bytes = level_file(150);
  bytes[149] = 3;  // level 2, cell (9, 4): the last byte read
  std::string err = read_from(bytes);
  EXPECT_EQ(count_lines(err), 1) << err;
  EXPECT_NE(err.find("level.txt"), std::string::npos) << err;
  EXPECT_NE(err.find("150 bytes"), std::string::npos) << err;
  EXPECT_EQ(harness::game().levels[1][2][0], cell_goal);
  EXPECT_EQ(harness::game().levels[1][9][4], 3);
  EXPECT_EQ(harness::game().levels[1][0][5], 0) << "past the end: empty, not the last byte again";
  EXPECT_EQ(harness::game().levels[79][0][0], 0);
}

TEST(Levels, CodesAboveTwentyOneReadAsEmptyWithAMessageEach) {
  std::string bytes = level_file();
  bytes[2 * 100 + 4 * 10 + 6] = 22;   // level 3, cell (6, 4)
  bytes[9 * 100 + 9] = static_cast<char>(200);  // level 10, cell (9, 0)
  std::string err = read_from(bytes);
  EXPECT_EQ(count_lines(err), 2) << err;
  EXPECT_NE(err.find("level 3, cell (6, 4)"), std::string::npos) << err;
  EXPECT_NE(err.find("level 10, cell (9, 0)"), std::string::npos) << err;
  EXPECT_EQ(harness::game().levels[2][6][4], 0);
  EXPECT_EQ(harness::game().levels[9][9][0], 0);
}

TEST(Levels, UnsoundLevelsAreNamed) {
  std::string bytes = level_file();
  bytes[4 * 100 + 50] = cell_start;  // level 5: a second start
  bytes[6 * 100 + 2] = 1;            // level 7: no goal
  bytes[7 * 100 + 60] = 17;          // level 8: teleport without partner
  std::string err = read_from(bytes);
  EXPECT_EQ(count_lines(err), 3) << err;
  EXPECT_NE(err.find("level 5: 2 start cells"), std::string::npos) << err;
  EXPECT_NE(err.find("level 7: 0 goal cells"), std::string::npos) << err;
  EXPECT_NE(err.find("level 8: teleport 17 has no partner 20"), std::string::npos) << err;
}

TEST(Levels, SetupCopiesTheLevelAndPlacesTheMarker) {
  std::string bytes = level_file();
  bytes[11 * 100 + 0] = 1;                  // level 12: start moves to (4, 6)
  bytes[11 * 100 + 6 * 10 + 4] = cell_start;
  read_from(bytes);
  scale = 2;
  board_x0 = board_y0 = 60;
  play_state left_over;  // from the last level
  left_over.board.cells[5][5] = 7;
  harness::play().history.push(left_over);
  harness::play().number = 12;
  setup_board(harness::play(), harness::game().levels);
  EXPECT_EQ(harness::play().history.states.size(), 1u) << "the starting state alone";
  EXPECT_EQ(harness::play().board().cells[4][6], cell_start);
  EXPECT_EQ(harness::play().board().cells[2][0], cell_goal);
  EXPECT_EQ(harness::play().board().cells[5][5], 0);
  int mx = 0, my = 0;
  marker_pixels(harness::play(), &mx, &my);
  EXPECT_EQ(mx, 60 + 4 * 48);
  EXPECT_EQ(my, 60 + 6 * 48);
  for (int i = 0; i <= board_size; i++) {
    EXPECT_EQ(harness::play().board().cells[board_size][i], 0);
    EXPECT_EQ(harness::play().board().cells[i][board_size], 0);
  }
}

TEST(Levels, TwoStartsPutTheMarkerOnTheLastInCopyOrder) {
  std::string bytes = level_file();
  bytes[3 * 10 + 5] = cell_start;  // level 1: (5, 3)
  bytes[8 * 10 + 5] = cell_start;  // level 1: (5, 8), same column, larger row
  read_from(bytes);
  scale = 1;
  board_x0 = board_y0 = 0;
  harness::play().number = 1;
  setup_board(harness::play(), harness::game().levels);
  EXPECT_EQ(harness::play().marker().x, 5);
  EXPECT_EQ(harness::play().marker().y, 8);
}

TEST(Levels, Groups) {
  EXPECT_EQ(level_group(1), 1);
  EXPECT_EQ(level_group(10), 1);
  EXPECT_EQ(level_group(11), 2);
  EXPECT_EQ(level_group(80), 8);
}

}  // namespace
