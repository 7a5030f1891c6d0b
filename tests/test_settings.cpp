// opt.tll: reading over the defaults, the exact bytes written by save_opt,
// what save_opt applies, and writes that fail or are cut short.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "core/files.h"
#include "core/state.h"
#include "harness/harness.h"
#include "save/settings.h"

namespace {

struct settings_values {
  int music, sfx, full, fade, sound;
};

settings_values current() {
  return {harness::game().settings.music_level, harness::game().settings.sfx_level,
          harness::game().settings.fullscreen, harness::game().settings.fade_off,
          harness::game().settings.sound_on};
}

void set_current(const settings_values& v) {
  harness::game().settings.music_level = v.music;
  harness::game().settings.sfx_level = v.sfx;
  harness::game().settings.fullscreen = v.full;
  harness::game().settings.fade_off = v.fade;
  harness::game().settings.sound_on = v.sound;
}

class OptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::make_game_dir();
    save_dir = "media/";
    harness::game().display_change_pending = 0;
  }
  // The mixer, for the tests that look at what save_opt applies.
  void open_mixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    open_audio();
  }
};

}  // namespace

// What opt.tll holds → the settings in effect, and the one line said when a
// value is out of range (each such value is replaced by its default).
TEST_F(OptFile, ReadsUpToFiveCheckedNumbersOverTheDefaults) {
  const std::string bad = "media/opt.tll: out of range ";
  const struct {
    const char* text;  // nullptr: no file
    settings_values want;
    std::string said;
  } cases[] = {
      {nullptr, {5, 8, 0, 0, 1}, ""},
      {"", {5, 8, 0, 0, 1}, ""},
      {"2 6", {2, 6, 0, 0, 1}, ""},
      {"1 2 1 1 0", {1, 2, 1, 1, 0}, ""},
      {"0 8 0 0 0", {0, 8, 0, 0, 0}, ""},
      {"4\n7\t0 1", {4, 7, 0, 1, 1}, ""},
      {"3 x 1 1 1", {3, 8, 0, 0, 1}, ""},  // reading stops at the first non-number
      {"junk", {5, 8, 0, 0, 1}, ""},
      {"4 2147483648 1 1 0", {4, 8, 0, 0, 1}, ""},  // beyond int: not a number
      {"99999999999 3 1 1 0", {5, 8, 0, 0, 1}, ""},
      // Full screen 2 would show YES in a window, fades 2 would show NO
      // while the fades play.
      {"5 8 2 0 1", {5, 8, 0, 0, 1}, bad + "(5 8 2 0 1); using 5 8 0 0 1\n"},
      {"5 8 0 2 1", {5, 8, 0, 0, 1}, bad + "(5 8 0 2 1); using 5 8 0 0 1\n"},
      {"9 -1", {5, 8, 0, 0, 1}, bad + "(9 -1 0 0 1); using 5 8 0 0 1\n"},
      {"12 -3 7 2 5", {5, 8, 0, 0, 1}, bad + "(12 -3 7 2 5); using 5 8 0 0 1\n"},
      {"3 2 1 1 -1", {3, 2, 1, 1, 1}, bad + "(3 2 1 1 -1); using 3 2 1 1 1\n"},
      {"2147483647 -2147483648 1", {5, 8, 1, 0, 1},
       bad + "(2147483647 -2147483648 1 0 1); using 5 8 1 0 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(none)");
    remove("media/opt.tll");
    if (c.text) harness::write_file("media/opt.tll", c.text);
    set_current({0, 0, 9, 9, 9});
    harness::stderr_capture cap;
    read_options(harness::game().settings);
    EXPECT_EQ(cap.text(), c.said);
    settings_values got = current();
    EXPECT_EQ(got.music, c.want.music);
    EXPECT_EQ(got.sfx, c.want.sfx);
    EXPECT_EQ(got.full, c.want.full);
    EXPECT_EQ(got.fade, c.want.fade);
    EXPECT_EQ(got.sound, c.want.sound);
  }
  EXPECT_EQ(harness::folder_names("media"), std::vector<std::string>{"opt.tll"});
}

TEST_F(OptFile, WritesTheFiveNumbersExactly) {
  const struct {
    settings_values v;
    const char* bytes;
  } cases[] = {
      {{5, 8, 0, 1, 1}, "5 8 0 1 1"},
      {{0, 0, 1, 0, 0}, "0 0 1 0 0"},
      {{12, -3, 7, 2, 5}, "12 -3 7 2 5"},
  };
  harness::write_file("media/opt.tll", "a much longer old content that must vanish");
  for (const auto& c : cases) {
    set_current(c.v);
    save_opt(harness::game().settings, after_save::keep_sound);
    EXPECT_EQ(harness::read_file("media/opt.tll"), c.bytes);
  }
  EXPECT_EQ(harness::read_file("media/opt.tll").size(), 11u);
  EXPECT_EQ(harness::folder_names("media"), std::vector<std::string>{"opt.tll"});
  // What was written reads back as the same settings.
  set_current({4, 7, 1, 1, 0});
  save_opt(harness::game().settings, after_save::keep_sound);
  set_current({1, 1, 0, 0, 1});
  read_options(harness::game().settings);
  EXPECT_EQ(harness::game().settings.music_level, 4);
  EXPECT_EQ(harness::game().settings.sfx_level, 7);
  EXPECT_EQ(harness::game().settings.fullscreen, 1);
  EXPECT_EQ(harness::game().settings.fade_off, 1);
  EXPECT_EQ(harness::game().settings.sound_on, 0);
}

TEST_F(OptFile, LeavingOptionsSwitchesSoundOnButWritesTheOldSwitch) {
  open_mixer();
  set_current({3, 6, 0, 0, 0});
  set_volumes(0, 0);
  apply_volumes();
  save_opt(harness::game().settings, after_save::sound_on);
  EXPECT_EQ(harness::read_file("media/opt.tll"), "3 6 0 0 0");
  EXPECT_EQ(harness::game().settings.sound_on, 1);
  EXPECT_EQ(music_volume, 48);
  EXPECT_EQ(sfx_volume, 96);
  EXPECT_EQ(Mix_Volume(1, -1), 96);
  EXPECT_EQ(Mix_Volume(2, -1), 96);
  EXPECT_EQ(Mix_VolumeMusic(-1), 48);
  save_opt(harness::game().settings, after_save::keep_sound);
  EXPECT_EQ(harness::read_file("media/opt.tll"), "3 6 0 0 1");
}

TEST_F(OptFile, CompletingALevelWritesWithoutTouchingTheVolumes) {
  open_mixer();
  set_current({3, 6, 0, 0, 0});
  set_volumes(0, 0);
  apply_volumes();
  save_opt(harness::game().settings, after_save::keep_sound);
  EXPECT_EQ(harness::read_file("media/opt.tll"), "3 6 0 0 0");
  EXPECT_EQ(harness::game().settings.sound_on, 0);
  EXPECT_EQ(music_volume, 0);
  EXPECT_EQ(Mix_Volume(1, -1), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(OptFile, LevelsAboveEightReachTheMixerAsAtMost128) {
  open_mixer();
  set_current({9, 12, 0, 0, 1});
  save_opt(harness::game().settings, after_save::sound_on);
  EXPECT_EQ(music_volume, 128);  // the level is held to 8 when used
  EXPECT_EQ(harness::game().settings.music_level, 9);  // and kept as it was
  EXPECT_EQ(Mix_VolumeMusic(-1), 128);
  EXPECT_EQ(Mix_Volume(1, -1), 128);
  EXPECT_EQ(Mix_Volume(2, -1), 128);
}

// Levels as read from opt.tll, however large, reach the mixer as 0..128: a
// level out of range is its default by then, and written back as that.
TEST_F(OptFile, AnyStoredLevelGivesAVolumeInTheMixersRange) {
  open_mixer();
  const struct {
    const char* text;
    int music, sfx;  // mixer volumes
    const char* written;
  } cases[] = {{"134217728 -134217728 0 0 1", 80, 128, "5 8 0 0 1"},
               {"2147483647 -2147483648 0 0 1", 80, 128, "5 8 0 0 1"},
               {"-1 9 0 0 1", 80, 128, "5 8 0 0 1"},
               {"8 0 0 0 1", 128, 0, "8 0 0 0 1"},
               {"3 6 0 0 1", 48, 96, "3 6 0 0 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    harness::write_file("media/opt.tll", c.text);
    harness::stderr_capture quiet;  // the out-of-range line is checked elsewhere
    read_options(harness::game().settings);
    restore_volumes(harness::game().settings);
    EXPECT_EQ(music_volume, c.music);
    EXPECT_EQ(sfx_volume, c.sfx);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.music);
    EXPECT_EQ(Mix_Volume(1, -1), c.sfx);
    save_opt(harness::game().settings, after_save::sound_on);
    EXPECT_EQ(harness::read_file("media/opt.tll"), c.written);
  }
}

TEST_F(OptFile, UnwritableDirectoryWritesNothingAndSaysNothing) {
  // A plain file where the directory should be: fails even for root.
  harness::write_file("blocker", "x");
  save_dir = "blocker/";
  set_current({2, 3, 0, 0, 1});
  harness::stderr_capture cap;
  save_opt(harness::game().settings, after_save::keep_sound);
  EXPECT_EQ(cap.text(), "");
  EXPECT_EQ(harness::game().settings.music_level, 2);
  EXPECT_EQ(harness::read_file("blocker"), "x");
}

TEST_F(OptFile, AWriteCutShortLeavesTheOldFileWhole) {
  harness::write_file("media/opt.tll", "1 2 0 0 1");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files may grow to 4 bytes only: the new settings cannot be written whole.
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim = {4, 4};
    setrlimit(RLIMIT_FSIZE, &lim);
    set_current({7, 7, 1, 1, 0});
    bool ok = write_file_atomic("media/opt.tll", "7 7 1 1 0");
    _exit(ok ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short write was reported as done";
  EXPECT_EQ(harness::read_file("media/opt.tll"), "1 2 0 0 1");
  EXPECT_EQ(harness::folder_names("media"), std::vector<std::string>{"opt.tll"}) << "a temporary file stayed";
}

TEST_F(OptFile, ACrashBeforeTheRenameKeepsTheOldFileAndTheNextSaveWins) {
  // What crashes between writing and renaming left behind, in this version's
  // naming and an older one's: other writers' files, never read, never taken.
  harness::write_file("media/opt.tll", "1 2 0 0 1");
  harness::write_file("media/opt.tll.tmp", "9 9");
  harness::write_file("media/opt.tll.tmp.Ab12Cd", "8 8");
  read_options(harness::game().settings);
  EXPECT_EQ(harness::game().settings.music_level, 1);
  EXPECT_EQ(harness::game().settings.sfx_level, 2);
  set_current({4, 4, 0, 0, 1});
  save_opt(harness::game().settings, after_save::keep_sound);
  EXPECT_EQ(harness::read_file("media/opt.tll"), "4 4 0 0 1");
  EXPECT_EQ(harness::folder_names("media"),
            (std::vector<std::string>{"opt.tll", "opt.tll.tmp", "opt.tll.tmp.Ab12Cd"}));
  EXPECT_EQ(harness::read_file("media/opt.tll.tmp.Ab12Cd"), "8 8");
}
