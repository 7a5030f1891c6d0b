// cont.tll: reading the level to continue from, writing it whole, and a
// completed level surviving a restart of the program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "harness/fixture_media.h"
#include "harness/harness.h"
#include "harness/play_game.h"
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

// Two runs of the program, each in its own process on the same media folder.
TEST(SavedGame, ALevelCompletedInOneRunIsContinuedInTheNext) {
  harness::menu_game g;
  g.options.fade_off = 1;
  harness::write_menu_game(g);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // First run: New game, then one step right completes level 1.
  EXPECT_EQ(in_child([] {
              harness::start_game();
              harness::run_frames(1);
              harness::tap_key(SDLK_RETURN);
              if (phase != "gra" || level != 1) return 2;
              if (harness::run_until([] { return subphase == "faza6"; }, 200) < 0) return 3;
              harness::push_key(SDLK_RIGHT, true);
              return harness::run_until([] { return level == 2; }, 100) < 0 ? 4 : 0;
            }),
            0);
  EXPECT_EQ(harness::read_file("media/cont.tll"), "2");
  // Second run: Continue starts level 2.
  EXPECT_EQ(in_child([] {
              harness::start_game();
              if (level != 2) return 2;
              harness::run_frames(1);
              harness::tap_key(SDLK_DOWN);
              harness::tap_key(SDLK_RETURN);
              return phase == "gra" && level == 2 ? 0 : 3;
            }),
            0);
}
