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
#include "harness/harness.h"
#include "save/savegame.h"
#include "save/settings.h"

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
// block before saving.
TEST_F(SaveDir, AFullFileSystemKeepsTheOldFiles) {
  int pipe_fd[2];
  ASSERT_EQ(pipe(pipe_fd), 0);
  pid_t p = fork();
  if (p == 0) {
    close(pipe_fd[0]);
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
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tessarine", dir_.c_str(), "tmpfs", 0, "size=64k") != 0)
      skip("cannot mount a small tmpfs here");
    save_both(5, 2);
    if (harness::read_file(path("cont.tll")) != "5") _exit(10);
    // Fill every block that is left.
    if (FILE* fill = std::fopen(path("filler").c_str(), "wb")) {
      static char block[4096];
      while (std::fwrite(block, 1, sizeof block, fill) == sizeof block) {
      }
      std::fclose(fill);
    }
    save_both(17, 7);
    if (harness::read_file(path("cont.tll")) != "5") _exit(11);
    if (harness::read_file(path("opt.tll")) != opt_text(2)) _exit(12);
    // With room again the next save goes through.
    std::remove(path("filler").c_str());
    save_both(17, 7);
    if (harness::read_file(path("cont.tll")) != "17") _exit(13);
    umount(dir_.c_str());
    _exit(0);
  }
  close(pipe_fd[1]);
  char why[128] = {};
  ssize_t got = read(pipe_fd[0], why, sizeof why - 1);
  (void)got;
  close(pipe_fd[0]);
  int status = 0;
  waitpid(p, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 4) GTEST_SKIP() << why;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: first save missing, 11/12: old file lost on a "
                                       "full disk, 13: no save once there was room again";
}
