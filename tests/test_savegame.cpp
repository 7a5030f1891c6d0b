// cont.tll: reading the level to continue from, writing it whole, and a
// completed level surviving a restart of the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/state.h"
#include "game/levels.h"
#include "harness/as_nobody.h"
#include "harness/fixture_media.h"
#include "harness/harness.h"
#include "harness/scene_steps.h"
#include "harness/play_game.h"
#include "harness/in_child.h"
#include "save/save_dir.h"
#include "save/savegame.h"
#include "save/settings.h"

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
    harness::play().number = 1;
    harness::stderr_capture cap;
    harness::play().number = load_cont(harness::play().number, level_count);
    return cap.text();
  }
};

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// What this program's fsync calls were given, while a test records them.
struct sync_call {
  bool folder;
  dev_t dev;
  ino_t ino;
  std::string watched;  // the watched file's contents at that moment
};
std::vector<sync_call>* sync_calls = nullptr;
std::string watched_file;

}  // namespace

// Every fsync of this program passes through here on its way to the system,
// so that a test sees which files and folders a save makes durable, and when.
extern "C" int fsync(int fd) {
  if (sync_calls) {
    struct stat st;
    if (fstat(fd, &st) == 0)
      sync_calls->push_back(
          {S_ISDIR(st.st_mode), st.st_dev, st.st_ino, harness::read_file(watched_file)});
  }
  return static_cast<int>(syscall(SYS_fsync, fd));
}

TEST_F(ContFile, ValidNumbersAreTakenSilently) {
  const struct {
    const char* text;
    int want;
  } cases[] = {{nullptr, 1}, {"1", 1}, {"37", 37}, {"80", 80}, {"  12\n", 12}, {"5 9", 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(load(c.text), "") << (c.text ? c.text : "(none)");
    EXPECT_EQ(harness::play().number, c.want) << (c.text ? c.text : "(none)");
  }
}

TEST_F(ContFile, OutOfRangeOrNoNumberStartsAtLevelOneWithOneLine) {
  // 4294967298 is 2 more than 2^32: read without a check it was level 2.
  for (const char* text : {"0", "81", "-5", "", "abc", "99999999999", "4294967298", "2147483648",
                           "-2147483649", "-"}) {
    std::string said = load(text);
    EXPECT_EQ(harness::play().number, 1) << text;
    EXPECT_EQ(lines(said), 1) << text << ": " << said;
    EXPECT_NE(said.find("cont.tll"), std::string::npos) << said;
  }
}

TEST_F(ContFile, WritesTheDigitsOnly) {
  harness::write_file("media/cont.tll", "a longer old content");
  for (int n : {38, 2, 80}) {
    harness::play().number = n;
    save_cont(harness::play().number);
    EXPECT_EQ(harness::read_file("media/cont.tll"), std::to_string(n));
  }
  EXPECT_EQ(harness::folder_names("media"), std::vector<std::string>{"cont.tll"});
}

TEST_F(ContFile, UnwritableDirectoryKeepsTheProgressInMemoryAndSaysWhy) {
  harness::write_file("blocker", "x");
  save_dir = "blocker/";
  harness::play().number = 12;
  harness::stderr_capture cap;
  save_cont(harness::play().number);
  EXPECT_EQ(cap.text(), "Couldn't save blocker/cont.tll: Not a directory\n");
  EXPECT_TRUE(take_failed_save_notice());
  EXPECT_EQ(harness::play().number, 12);
}

// Two runs of the program, each in its own process on the same media folder.
TEST(SavedGame, ALevelCompletedInOneRunIsContinuedInTheNext) {
  harness::menu_game g;
  g.options.fade_off = 1;
  harness::write_menu_game(g);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // First run: New game, then one step right completes level 1.
  EXPECT_EQ(harness::in_child([] {
              harness::start_game();
              harness::run_frames(1);
              harness::tap_key(SDLK_RETURN);
              if (current_scene != scene_id::play || harness::play().number != 1) return 2;
              if (harness::run_until([] { return harness::game().play_at == play_step::playing; },
                                     200) < 0)
                return 3;
              harness::push_key(SDLK_RIGHT, true);
              return harness::run_until([] { return harness::play().number == 2; }, 100) < 0 ? 4
                                                                                             : 0;
            }),
            0);
  EXPECT_EQ(harness::read_file("media/cont.tll"), "2");
  // Second run: Continue starts level 2.
  EXPECT_EQ(harness::in_child([] {
              harness::start_game();
              if (harness::play().number != 2) return 2;
              harness::run_frames(1);
              harness::tap_key(SDLK_DOWN);
              harness::tap_key(SDLK_RETURN);
              return current_scene == scene_id::play && harness::play().number == 2 ? 0 : 3;
            }),
            0);
}

// How the atomic save treats the file it replaces, case by case: each row
// sets up media/cont.tll (and the folder keep/), saves "9" and looks at what
// is there afterwards; a save refused says why in one line. Rows with a
// read-only media/ run as nobody, since root may write into any folder.
TEST_F(ContFile, ASaveReplacesOnlyWhatItMayAndKeepsLinksAndPermissions) {
  namespace fs = std::filesystem;
  struct row {
    const char* what;
    std::string link;   // media/cont.tll as a symbolic link to this; empty: none
    int old_mode;       // permissions of the file written first; -1: no file
    bool folder;        // a folder named cont.tll instead
    const char* refused;  // why it is not saved; nullptr: saved
    int new_mode;       // permissions afterwards (umask 027 for new files)
    int folder_mode = -1;  // permissions of media/ during the save; -1: as made
  };
  const char* const read_only = "the file is read-only";
  const row cases[] = {
      {"a plain file", "", 0644, false, nullptr, 0644},
      {"a private file", "", 0600, false, nullptr, 0600},
      {"a group-readable file", "", 0640, false, nullptr, 0640},
      {"no file yet", "", -1, false, nullptr, 0640},
      {"a read-only file", "", 0444, false, read_only, 0444},
      {"a file only its owner may read", "", 0400, false, read_only, 0400},
      {"a relative link", "../keep/cont.tll", 0600, false, nullptr, 0600},
      {"an absolute link", "/keep/cont.tll", 0644, false, nullptr, 0644},
      {"a link to a file not there yet", "../keep/cont.tll", -1, false, nullptr, 0640},
      {"a link to a link", "../keep/link.tll", 0644, false, nullptr, 0644},
      {"a link to a read-only file", "../keep/cont.tll", 0444, false, read_only, 0444},
      {"a link to itself", "cont.tll", -1, false, "too many symbolic links or an unreadable one",
       -1},
      {"a folder", "", -1, true, "not a plain file", -1},
      // No temporary file can be made beside it: written in place.
      {"a writable file in a read-only folder", "", 0666, false, nullptr, 0666, 0555},
      {"a private file in a read-only folder", "", 0600, false, nullptr, 0600, 0500},
      {"a read-only file in a read-only folder", "", 0444, false, read_only, 0444, 0555},
      {"no file in a read-only folder", "", -1, false, "Permission denied", -1, 0555},
  };
  auto octal = [](unsigned mode) {
    char text[16];
    snprintf(text, sizeof text, "%o", mode);
    return std::string(text);
  };
  // The file the save should reach: the link's end, or media/cont.tll.
  auto target_of = [](const row& c) { return c.link.empty() ? "media/cont.tll" : "keep/cont.tll"; };
  auto prepare = [&](const row& c) {
    fs::remove_all("media");
    fs::remove_all("keep");
    fs::create_directories("media");
    fs::create_directories("keep");
    const std::string target = target_of(c);
    if (!c.link.empty()) {
      // An absolute link points into this row's own folder.
      fs::create_symlink(c.link[0] == '/' ? fs::current_path().string() + c.link : c.link,
                         "media/cont.tll");
      if (c.link == "../keep/link.tll") fs::create_symlink("cont.tll", "keep/link.tll");
    }
    if (c.folder) fs::create_directories("media/cont.tll");
    if (c.old_mode >= 0) {
      harness::write_file(target, "37");
      chmod(target.c_str(), static_cast<mode_t>(c.old_mode));
    }
  };
  // Saves and describes the outcome; run where the row's rights are in force.
  auto save_and_look = [&](const row& c) {
    std::string seen = write_file_atomic("media/cont.tll", "9") ? "saved" : "not saved";
    if (!c.link.empty() && !fs::is_symlink("media/cont.tll")) seen += ", the link is gone";
    if (c.folder && !fs::is_directory("media/cont.tll")) seen += ", the folder is gone";
    struct stat st;
    if (stat(target_of(c), &st) == 0 && S_ISREG(st.st_mode))
      seen += ", holds " + harness::read_file(target_of(c)) + " mode " + octal(st.st_mode & 07777);
    for (const char* folder : {"media", "keep"})
      for (const std::string& name : harness::folder_names(folder))
        if (name.find(".tmp") != std::string::npos) seen += ", left " + name;
    return seen;
  };
  const mode_t old_umask = umask(027);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool saved = c.refused == nullptr;
    std::string expected = saved ? "saved" : "not saved";
    if (c.new_mode >= 0)
      expected += std::string(", holds ") + (saved ? "9" : "37") + " mode " + octal(c.new_mode);
    const std::string said =
        saved ? "" : std::string("Couldn't save media/cont.tll: ") + c.refused + "\n";
    if (c.folder_mode < 0) {
      prepare(c);
      harness::stderr_capture cap;
      EXPECT_EQ(save_and_look(c), expected);
      EXPECT_EQ(cap.text(), said);
    } else {
      harness::nobody_result r = harness::as_nobody(
          [&] {
            prepare(c);
            chown("media", harness::nobody_id, harness::nobody_id);
            if (c.old_mode >= 0) chown("media/cont.tll", harness::nobody_id, harness::nobody_id);
            chmod("media", static_cast<mode_t>(c.folder_mode));
          },
          [&] { return save_and_look(c); });
      ASSERT_TRUE(r.ran) << r.report;
      EXPECT_EQ(r.report, expected);
      EXPECT_EQ(r.said, said);
    }
  }
  umask(old_umask);
}

TEST_F(ContFile, AReadOnlySaveIsLeftAloneByTheGame) {
  harness::write_file("media/cont.tll", "37");
  chmod("media/cont.tll", 0444);
  harness::play().number = 38;
  harness::stderr_capture cap;
  save_cont(harness::play().number);
  EXPECT_EQ(cap.text(), "Couldn't save media/cont.tll: the file is read-only\n");
  EXPECT_EQ(harness::read_file("media/cont.tll"), "37");
  EXPECT_EQ(harness::folder_names("media"), std::vector<std::string>{"cont.tll"});
}

// The new name must survive a power cut: after the rename the folder is
// synced (the file itself before it).
TEST_F(ContFile, TheFolderIsSyncedAfterTheRename) {
  std::filesystem::create_directories("keep");
  harness::write_file("keep/cont.tll", "37");
  std::filesystem::create_symlink("../keep/cont.tll", "media/cont.tll");
  struct stat media, keep;
  ASSERT_EQ(stat("media", &media), 0);
  ASSERT_EQ(stat("keep", &keep), 0);
  std::vector<sync_call> calls;
  watched_file = "keep/cont.tll";
  sync_calls = &calls;
  harness::play().number = 38;
  save_cont(harness::play().number);
  sync_calls = nullptr;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].folder);
  EXPECT_EQ(calls[0].watched, "37");  // the new bytes, synced before the rename
  // The folder of the link's target, not the link's own.
  EXPECT_TRUE(calls[1].folder);
  EXPECT_EQ(calls[1].dev, keep.st_dev);
  EXPECT_EQ(calls[1].ino, keep.st_ino);
  EXPECT_NE(calls[1].ino, media.st_ino);
  EXPECT_EQ(calls[1].watched, "38");  // after the rename
}

// Two runs of the game saving into one folder at once, and a third reading:
// every read finds one of the two numbers whole.
TEST_F(ContFile, TwoWritersAndAReaderNeverMeetAnEmptyOrMixedFile) {
  harness::write_file("media/cont.tll", "12");
  auto writer = [](int value) {
    pid_t child = fork();
    if (child == 0) {
      harness::play().number = value;
      for (int i = 0; i < 300; i++) save_cont(harness::play().number);
      _exit(0);
    }
    return child;
  };
  pid_t writers[2] = {writer(12), writer(345)};
  ASSERT_GT(writers[0], 0);
  ASSERT_GT(writers[1], 0);
  std::set<std::string> seen;
  int reads = 0, bad = 0, running = 2;
  while (running > 0) {
    const std::string got = harness::read_file("media/cont.tll");
    reads++;
    if (got != "12" && got != "345") {
      bad++;
      seen.insert(got);
    }
    for (pid_t& w : writers) {
      int status = 0;
      if (w > 0 && waitpid(w, &status, WNOHANG) == w) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        w = 0;
        running--;
      }
    }
  }
  EXPECT_EQ(bad, 0) << "of " << reads << " reads; for instance \"" << *seen.begin() << "\"";
  EXPECT_EQ(harness::folder_names("media"), std::vector<std::string>{"cont.tll"});
}
