// cont.tll: reading the level to continue from, writing it whole, and a
// saved level surviving a restart of the program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "core/state.h"
#include "harness/harness.h"
#include "harness/play_media.h"
#include "save/savegame.h"

namespace {

class ContFile : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::make_game_dir();
    save_dir = "media/";
  }
  // load_cont from level 1, as start-up runs it; returns what it said.
  std::string load(const char* text) {
    remove("media/cont.tll");
    if (text) harness::write_file("media/cont.tll", text);
    level = 1;
    harness::stderr_capture cap;
    load_cont();
    return cap.text();
  }
};

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Runs `body` in a child process, as a separate run of the program; returns
// its exit status.
template <class Body>
int in_child(Body body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(ContFile, ValidNumbersAreTakenSilently) {
  const struct {
    const char* text;
    int want;
  } cases[] = {{nullptr, 1}, {"1", 1}, {"37", 37}, {"80", 80}, {"  12\n", 12}, {"5 9", 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(load(c.text), "") << (c.text ? c.text : "(none)");
    EXPECT_EQ(level, c.want) << (c.text ? c.text : "(none)");
  }
}

TEST_F(ContFile, OutOfRangeOrNoNumberStartsAtLevelOneWithOneLine) {
  for (const char* text : {"0", "81", "-5", "", "abc", "99999999999"}) {
    std::string said = load(text);
    EXPECT_EQ(level, 1) << text;
    EXPECT_EQ(lines(said), 1) << text << ": " << said;
    EXPECT_NE(said.find("cont.tll"), std::string::npos) << said;
  }
}

TEST_F(ContFile, WritesTheDigitsOnly) {
  harness::write_file("media/cont.tll", "a longer old content");
  for (int n : {38, 2, 80}) {
    level = n;
    save_cont();
    EXPECT_EQ(harness::read_file("media/cont.tll"), std::to_string(n));
  }
  EXPECT_FALSE(harness::file_exists("media/cont.tll.tmp"));
}

TEST_F(ContFile, UnwritableDirectoryKeepsTheProgressInMemoryOnly) {
  harness::write_file("blocker", "x");
  save_dir = "blocker/";
  level = 12;
  harness::stderr_capture cap;
  save_cont();
  EXPECT_EQ(cap.text(), "");
  EXPECT_EQ(level, 12);
}

TEST(SavedGame, ALevelSavedInOneRunIsLoadedByTheNext) {
  harness::make_game_dir();
  harness::write_play_media("media", harness::play_device());
  // First run: start-up, then the save a completed level 6 makes.
  EXPECT_EQ(in_child([] {
              harness::start_game();
              if (level != 1) return 2;
              level = 7;
              save_cont();
              return 0;
            }),
            0);
  EXPECT_EQ(harness::read_file("media/cont.tll"), "7");
  // Second run: start-up finds level 7.
  EXPECT_EQ(in_child([] {
              harness::start_game();
              return level == 7 ? 0 : 3;
            }),
            0);
}
