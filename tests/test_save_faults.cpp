// cont.tll and opt.tll under faults: a saving process killed at any moment,
// two processes saving at once while a third reads, and a file system with
// no room left. Whatever happens, each file holds either its old bytes or
// its new bytes, never nothing and never a mix.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/state.h"
#include "gfx/assets.h"
#include "harness/as_nobody.h"
#include "harness/fixture_media.h"
#include "harness/harness.h"
#include "harness/play_game.h"
#include "harness/scene_steps.h"
#include "platform/video.h"
#include "save/save_dir.h"
#include "save/savegame.h"
#include "save/settings.h"
#include "texts.h"

namespace {

// A fresh folder under $TMPDIR, made the save folder, removed with
// everything in it when the test ends, pass or fail.
class SaveDir : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessarine-savefault-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
    save_dir = dir_;
    harness::game().display_change_pending = 0;
  }
  void TearDown() override {
    for (pid_t p : children_) {
      kill(p, SIGKILL);
      waitpid(p, nullptr, 0);
    }
    std::string cmd = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string path(const char* name) const { return dir_ + name; }

  // Starts a process that saves forever, alternating between two states.
  pid_t saver(int level_a, int level_b, int music_a, int music_b) {
    pid_t p = fork();
    if (p == 0) {
      for (bool first = true;; first = !first) {
        harness::play().number = first ? level_a : level_b;
        save_cont(harness::play().number);
        harness::game().settings.music_level = first ? music_a : music_b;
        save_opt(harness::game().settings, after_save::keep_sound);
      }
    }
    children_.push_back(p);
    return p;
  }
  void stop(pid_t p) {
    kill(p, SIGKILL);
    waitpid(p, nullptr, 0);
    children_.erase(std::find(children_.begin(), children_.end(), p));
  }

  std::string dir_;
  std::vector<pid_t> children_;
};

std::string opt_text(int music) {
  char text[80];
  std::snprintf(text, sizeof text, "%d 8 0 0 1", music);
  return text;
}

// Saves cont.tll and opt.tll as the game does (level, music level).
void save_both(int lv, int music) {
  harness::play().number = lv;
  save_cont(harness::play().number);
  harness::game().settings.music_level = music;
  harness::game().settings.sfx_level = 8;
  harness::game().settings.fullscreen = harness::game().settings.fade_off = 0;
  harness::game().settings.sound_on = 1;
  save_opt(harness::game().settings, after_save::keep_sound);
}

}  // namespace

TEST_F(SaveDir, AProcessKilledWhileSavingLeavesTheOldOrTheNewFile) {
  save_both(5, 2);
  const std::set<std::string> conts = {"5", "17"}, opts = {opt_text(2), opt_text(7)};
  std::mt19937 random(1234);  // kill moments, microseconds after the start
  std::uniform_int_distribution<int> moment(0, 3000);
  for (int run = 0; run < 200; run++) {
    pid_t p = saver(17, 5, 7, 2);
    usleep(static_cast<useconds_t>(moment(random)));
    stop(p);
    std::string cont = harness::read_file(path("cont.tll"));
    std::string opt = harness::read_file(path("opt.tll"));
    ASSERT_EQ(conts.count(cont), 1u) << "run " << run << ": cont.tll holds \"" << cont << "\"";
    ASSERT_EQ(opts.count(opt), 1u) << "run " << run << ": opt.tll holds \"" << opt << "\"";
  }
  // What the killed savers left behind does not stop the next save.
  save_both(33, 4);
  EXPECT_EQ(harness::read_file(path("cont.tll")), "33");
  EXPECT_EQ(harness::read_file(path("opt.tll")), opt_text(4));
}

TEST_F(SaveDir, TwoSavingProcessesAndAReaderNeverSeeAnEmptyOrMixedFile) {
  save_both(1, 5);
  const std::set<std::string> conts = {"1", "3", "33", "7", "77"};
  const std::set<std::string> opts = {opt_text(5), opt_text(0), opt_text(8), opt_text(1),
                                      opt_text(6)};
  saver(3, 33, 0, 8);
  saver(7, 77, 1, 6);
  int reads = 0, bad_conts = 0, bad_opts = 0;
  std::string first_bad;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < until) {
    std::string cont = harness::read_file(path("cont.tll"));
    std::string opt = harness::read_file(path("opt.tll"));
    reads++;
    if (!conts.count(cont)) bad_conts++;
    if (!opts.count(opt)) bad_opts++;
    if (first_bad.empty() && (!conts.count(cont) || !opts.count(opt)))
      first_bad = "cont.tll \"" + cont + "\", opt.tll \"" + opt + "\"";
  }
  EXPECT_GT(reads, 100);
  EXPECT_EQ(bad_conts, 0) << "first: " << first_bad;
  EXPECT_EQ(bad_opts, 0) << "first: " << first_bad;
}

// A save whose writes fail (the file size limit stands in for a full disk)
// leaves the old files and no temporary file behind.
TEST_F(SaveDir, AFailedWriteKeepsTheOldFilesAndLeavesNothingBehind) {
  save_both(5, 2);
  pid_t p = fork();
  if (p == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit one = {1, 1};  // bytes
    if (setrlimit(RLIMIT_FSIZE, &one) != 0) _exit(3);
    save_both(17, 7);
    _exit(0);
  }
  int status = 0;
  waitpid(p, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(harness::read_file(path("cont.tll")), "5");
  EXPECT_EQ(harness::read_file(path("opt.tll")), opt_text(2));
  std::string listing;
  std::string cmd = "ls -A '" + dir_ + "'";
  if (FILE* ls = popen(cmd.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, ls)) listing += line;
    pclose(ls);
  }
  EXPECT_EQ(listing, "cont.tll\nopt.tll\n");
}

// A real full file system: a small tmpfs mounted in a private mount namespace
// (a user namespace makes this possible without root), filled to the last
// block after a first good save. The game saves as an ordinary user (root
// drops to nobody once the tmpfs is mounted): each failed save keeps the old
// file, says so in one line and raises the on-screen notice.
TEST_F(SaveDir, AFullFileSystemKeepsTheOldFilesAndSaysSo) {
  int pipe_fd[2], err_fd[2];
  ASSERT_EQ(pipe(pipe_fd), 0);
  ASSERT_EQ(pipe(err_fd), 0);
  pid_t p = fork();
  if (p == 0) {
    close(pipe_fd[0]);
    close(err_fd[0]);
    dup2(err_fd[1], 2);
    auto skip = [&](const char* why) {
      if (write(pipe_fd[1], why, std::strlen(why)) < 0) _exit(5);
      _exit(4);
    };
    uid_t uid = getuid();
    gid_t gid = getgid();
    if (uid != 0) {
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) skip("no user namespaces here");
      char map[64];
      harness::write_file("/proc/self/setgroups", "deny");
      std::snprintf(map, sizeof map, "0 %u 1", static_cast<unsigned>(uid));
      harness::write_file("/proc/self/uid_map", map);
      std::snprintf(map, sizeof map, "0 %u 1", static_cast<unsigned>(gid));
      harness::write_file("/proc/self/gid_map", map);
    } else if (unshare(CLONE_NEWNS) != 0) {
      skip("no mount namespaces here");
    }
    char options[64];
    std::snprintf(options, sizeof options, "size=64k,mode=0700,uid=%u,gid=%u",
                  uid == 0 ? harness::nobody_id : 0, uid == 0 ? harness::nobody_id : 0);
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tessarine", dir_.c_str(), "tmpfs", 0, options) != 0)
      skip("cannot mount a small tmpfs here");
    // Relative paths from here: nobody need not reach $TMPDIR from the root.
    if (chdir(dir_.c_str()) != 0) _exit(6);
    if (!harness::drop_to_nobody()) _exit(7);
    save_dir = "./";
    save_both(5, 2);
    if (harness::read_file("cont.tll") != "5") _exit(10);
    if (take_failed_save_notice()) _exit(14);
    // Fill every block that is left.
    if (FILE* fill = std::fopen("filler", "wb")) {
      static char block[4096];
      while (std::fwrite(block, 1, sizeof block, fill) == sizeof block) {
      }
      std::fclose(fill);
    }
    save_both(17, 7);
    if (harness::read_file("cont.tll") != "5") _exit(11);
    if (harness::read_file("opt.tll") != opt_text(2)) _exit(12);
    if (!take_failed_save_notice()) _exit(15);
    // With room again the next save goes through.
    std::remove("filler");
    save_both(17, 7);
    if (harness::read_file("cont.tll") != "17") _exit(13);
    _exit(0);
  }
  close(pipe_fd[1]);
  close(err_fd[1]);
  char why[128] = {};
  ssize_t got = read(pipe_fd[0], why, sizeof why - 1);
  (void)got;
  close(pipe_fd[0]);
  std::string said;
  char buf[1024];
  for (ssize_t n; (n = read(err_fd[0], buf, sizeof buf)) > 0;) said.append(buf, n);
  close(err_fd[0]);
  int status = 0;
  waitpid(p, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 4) GTEST_SKIP() << why;
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "6/7: cannot enter the folder as nobody, 10: first save missing, 11/12: old file lost "
         "on a full disk, 13: no save once there was room again, 14/15: the notice raised "
         "after a good save or not after a failed one";
  EXPECT_EQ(said,
            "Couldn't save ./cont.tll: No space left on device\n"
            "Couldn't save ./opt.tll: No space left on device\n");
}

namespace {

// Standard error without the note the dummy display always causes.
std::string without_display_note(std::string said) {
  const std::string note = "forced 16 bpp mode\n";
  for (size_t p; (p = said.find(note)) != std::string::npos;) said.erase(p, note.size());
  return said;
}

// How wide the text in the bottom 20 rows of the screen is, where the save
// notices go, in pixels; 0 when there is none.
int notice_width() {
  int left = screen_width(), right = -1;
  for (int y = screen_height() - 20; y < screen_height(); y++)
    for (int x = 0; x < screen_width(); x++)
      if (harness::same_color(harness::pixel_rgb(x, y), harness::play_text_rgb)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return right < 0 ? 0 : right - left + 1;
}

// The notice that `width` shows, told by the width of its text.
std::string notice_named(int width) {
  if (width == 0) return "no notice";
  const std::pair<const char*, const char*> notices[] = {{"saving off", text::saves_off},
                                                         {"save failed", text::save_failed}};
  for (const auto& [name, words] : notices)
    if (std::abs(width - font_small.text_width(words)) <= 2) return name;
  return "a notice " + std::to_string(width) + " pixels wide";
}

}  // namespace

// The portable game as a player meets a save that fails: level 1 is
// completed and saved, then the disk fills up or the folder stops being
// writable, and level 2 is completed. The old files stay, each failed file is
// said in one line with the reason, and the notice shows in play. A media/
// folder that is read-only from the start turns saving off at the first save,
// as any save folder does. Run as nobody, since root writes anywhere.
TEST(FailedSave, TheOldFilesStayAndThePlayerIsTold) {
  struct row {
    const char* what;
    bool read_only_folder, read_only_files, full_disk;
    bool from_the_start;  // the fault is there before the first save
    std::string said;
    const char* notice;  // what the play scene shows afterwards
  };
  // A completed level saves the finished level's history, the progress, the
  // next level and the settings, and the next level's history as it opens.
  const std::string too_large =
      "Couldn't save media/play.tll: File too large\n"
      "Couldn't save media/reached.tll: File too large\n"
      "Couldn't save media/cont.tll: File too large\n"
      "Couldn't save media/opt.tll: File too large\n"
      "Couldn't save media/play.tll: File too large\n";
  const row rows[] = {
      {"a full disk", false, false, true, false, too_large, "save failed"},
      {"a read-only folder, on a full disk", true, false, true, false, too_large, "save failed"},
      {"the folder and its files made read-only", true, true, false, false,
       "Couldn't save media/play.tll: the file is read-only\n"
       "Couldn't save media/reached.tll: the file is read-only\n"
       "Couldn't save media/cont.tll: the file is read-only\n"
       "Couldn't save media/opt.tll: the file is read-only\n"
       "Couldn't save media/play.tll: the file is read-only\n",
       "save failed"},
      {"a read-only folder and files from the start", true, true, false, true,
       "No saves: save directory media/ cannot be made or written (Permission denied); "
       "progress is kept for this run only\n",
       "saving off"},
  };
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    auto fault = [&r] {
      if (r.full_disk) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit none = {0, RLIM_INFINITY};  // bytes
        setrlimit(RLIMIT_FSIZE, &none);
      }
      if (r.read_only_files)
        for (const char* f :
             {"media/cont.tll", "media/opt.tll", "media/play.tll", "media/reached.tll"})
          chmod(f, 0444);
      if (r.read_only_folder) chmod("media", 0555);
    };
    // Completes the level in play by its one step; true when the next began.
    auto complete_level = [] {
      const int next = harness::play().number + 1;
      if (harness::run_until([] { return harness::game().play_at == play_step::playing; }, 200) < 0) return false;
      harness::push_key(SDLK_RIGHT, true);
      harness::run_frames(1);
      harness::push_key(SDLK_RIGHT, false);
      return harness::run_until([next] { return harness::play().number == next; }, 100) >= 0;
    };
    harness::nobody_result got = harness::as_nobody(
        [] {
          std::filesystem::create_directories("media");
          harness::play_options options;
          options.fade_off = 1;
          harness::write_play_media("media", harness::play_device(), options);
          harness::write_fixture_music("media");
          harness::write_levels("media",
                                std::vector<std::string>(80, harness::level_bytes({"SG"})));
          chown("media", harness::nobody_id, harness::nobody_id);
          for (const auto& e : std::filesystem::directory_iterator("media"))
            chown(e.path().c_str(), harness::nobody_id, harness::nobody_id);
        },
        [&] {
          const std::string opt_before = harness::read_file("media/opt.tll");
          if (r.from_the_start) fault();
          harness::start_game();
          harness::run_frames(1);
          harness::tap_key(SDLK_RETURN);  // New game
          // A fault from the start is met by the first save, as the level opens.
          harness::run_frames(1);
          const std::string opening_notice = notice_named(notice_width());
          if (!complete_level()) return std::string("level 1 not completed");
          std::string seen = "cont " + harness::read_file("media/cont.tll");
          std::string opt_kept = opt_before;
          if (!r.from_the_start) {
            harness::run_frames(1);
            if (notice_width() != 0) return seen + ", a notice after a good save";
            opt_kept = harness::read_file("media/opt.tll");
            // As the volume key sets it: the next save differs.
            harness::game().settings.music_level = 2;
            fault();
            if (!complete_level()) return seen + ", level 2 not completed";
            seen += " then " + harness::read_file("media/cont.tll");
          }
          seen += harness::read_file("media/opt.tll") == opt_kept ? ", opt.tll kept"
                                                                   : ", opt.tll changed";
          // The notice stands over play from the next frame.
          harness::run_frames(1);
          return seen + ", " + (r.from_the_start ? opening_notice : notice_named(notice_width()));
        });
    ASSERT_TRUE(got.ran) << got.report;
    EXPECT_EQ(got.report, std::string(r.from_the_start ? "cont " : "cont 2 then 2") +
                              ", opt.tll kept, " + r.notice);
    EXPECT_EQ(without_display_note(got.said), r.said);
  }
}
