// The installed game's file places: data read from a fixed directory whatever
// the working directory, saves in $XDG_DATA_HOME/tessarine/ or
// ~/.local/share/tessarine/ made with mode 700 on the first save, a run
// without a usable save directory, and the --help and --version options.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program/app.h"
#include "core/state.h"
#include "harness/as_nobody.h"
#include "harness/harness.h"
#include "harness/play_game.h"
#include "harness/scene_steps.h"
#include "platform/video.h"
#include "save/save_dir.h"
#include "save/savegame.h"
#include "save/settings.h"

namespace fs = std::filesystem;

namespace {

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Stderr without the start-up note the dummy display always causes.
std::string messages(std::string said) {
  const std::string note = "forced 16 bpp mode\n";
  for (size_t p; (p = said.find(note)) != std::string::npos;) said.erase(p, note.size());
  return said;
}

int mode_of(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// A fresh folder under $TMPDIR holding home/ and play/ (the working
// directory); the environment and the portable save place come back after.
class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") +
                       "/tessarine-install-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    root = buf.data();
    home = root + "/home";
    play = root + "/play";
    fs::create_directories(home);
    fs::create_directories(play);
    old_cwd = fs::current_path();
    fs::current_path(play);
    keep_env("HOME");
    keep_env("XDG_DATA_HOME");
    keep_env("TESSARINE_SAVE_DIR");
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("TESSARINE_SAVE_DIR");
  }
  void TearDown() override {
    fs::current_path(old_cwd);
    for (const auto& [name, value] : saved_env) {
      if (value.first) setenv(name.c_str(), value.second.c_str(), 1);
      else unsetenv(name.c_str());
    }
    use_save_dir("media/", "");
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void keep_env(const char* name) {
    const char* v = getenv(name);
    saved_env.push_back({name, {v != nullptr, v ? v : ""}});
  }
  // The desktop media of this build, as an installed data directory.
  static std::string data() { return harness::dist_media("desktop") + "/"; }
  std::string saves() const { return home + "/.local/share/tessarine/"; }

  std::string root, home, play;
  fs::path old_cwd;
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_env;
};

// user_save_dir over the values of XDG_DATA_HOME and HOME.
TEST(UserSaveDir, ChoosesFromXdgDataHomeThenHome) {
  struct row {
    const char *xdg, *home;
    bool ok;
    const char *dir, *base, *why;
  };
  const row rows[] = {
      {"/x/data", "/home/p", true, "/x/data/tessarine/", "/", ""},
      {"/x/data//", "/home/p", true, "/x/data/tessarine/", "/", ""},
      {"/", nullptr, true, "/tessarine/", "/", ""},
      {nullptr, "/home/p", true, "/home/p/.local/share/tessarine/", "/home/p", ""},
      {"", "/home/p/", true, "/home/p/.local/share/tessarine/", "/home/p", ""},
      {"relative/data", "/home/p", true, "/home/p/.local/share/tessarine/", "/home/p", ""},
      {nullptr, "/", true, "/.local/share/tessarine/", "/", ""},
      {nullptr, nullptr, false, "", "", "HOME is not set"},
      {"", "", false, "", "", "HOME is not set"},
      {"data", "home/p", false, "", "", "HOME is not an absolute path"},
  };
  for (const row& r : rows) {
    std::string dir, base, why;
    SCOPED_TRACE(std::string(r.xdg ? r.xdg : "(unset)") + " " + (r.home ? r.home : "(unset)"));
    ASSERT_EQ(user_save_dir(r.xdg, r.home, &dir, &base, &why), r.ok);
    if (r.ok) {
      EXPECT_EQ(dir, r.dir);
      EXPECT_EQ(base, r.base);
    } else {
      EXPECT_EQ(why, r.why);
    }
  }
}

TEST(UserSaveDir, APathLongerThanTheBuffersIsRefusedWhole) {
  std::string dir, base, why;
  const std::string fits = "/" + std::string(save_dir_max - 12, 'a');  // + "/tessarine/"
  ASSERT_TRUE(user_save_dir(fits.c_str(), nullptr, &dir, &base, &why));
  EXPECT_EQ(dir.size(), static_cast<size_t>(save_dir_max));
  const std::string too_long = fits + "b";
  ASSERT_FALSE(user_save_dir(too_long.c_str(), nullptr, &dir, &base, &why));
  EXPECT_NE(why.find(too_long + "/tessarine/"), std::string::npos) << why;
  EXPECT_NE(why.find("longer than 255 characters"), std::string::npos) << why;
}

TEST_F(InstalledGame, ReadsTheDataDirectoryFromAnyWorkingDirectoryAndMakesTheSaveDirOnFirstSave) {
  harness::stderr_capture cap;
  game_startup(harness::game(), installed_places(data().c_str()));
  EXPECT_EQ(data_dir, data());
  EXPECT_EQ(save_dir, saves());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 800);  // the desktop config.tll was read
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_FALSE(fs::exists(home + "/.local")) << "start-up made the save directory";
  harness::play().number = 7;
  save_cont(harness::play().number);
  save_opt(harness::game().settings, after_save::keep_sound);
  EXPECT_EQ(harness::read_file(saves() + "cont.tll"), "7");
  EXPECT_EQ(harness::read_file(saves() + "opt.tll"), "5 8 0 0 1");
  for (const char* dir : {"/.local", "/.local/share", "/.local/share/tessarine"})
    EXPECT_EQ(mode_of(home + dir), 0700) << dir;
  EXPECT_TRUE(fs::is_empty(play)) << "the game wrote into its working directory";
  EXPECT_EQ(cap.text().find("No saves"), std::string::npos);
}

TEST_F(InstalledGame, XdgDataHomeHoldsTheSavesAndAnExistingDirectoryKeepsItsMode) {
  const std::string xdg = root + "/xdg";
  fs::create_directories(xdg + "/tessarine");
  chmod((xdg + "/tessarine").c_str(), 0750);
  harness::write_file(xdg + "/tessarine/opt.tll", "3 4");
  harness::write_file(xdg + "/tessarine/cont.tll", "37");
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  game_startup(harness::game(), installed_places(data().c_str()));
  EXPECT_EQ(save_dir, xdg + "/tessarine/");
  EXPECT_EQ(harness::game().settings.music_level, 3);
  EXPECT_EQ(harness::game().settings.sfx_level, 4);
  EXPECT_EQ(harness::play().number, 37);
  harness::play().number = 38;
  save_cont(harness::play().number);
  EXPECT_EQ(harness::read_file(xdg + "/tessarine/cont.tll"), "38");
  EXPECT_EQ(mode_of(xdg + "/tessarine"), 0750);
  EXPECT_FALSE(fs::exists(home + "/.local"));
}

// A port keeps its saves apart from the data it ships (TESSARINE_SAVE_DIR), so
// that an update replacing the data keeps them.
TEST_F(InstalledGame, APortableGameSavesWhereTessarineSaveDirSays) {
  struct row {
    const char *value, *dir, *base;
  };
  const row rows[] = {
      {nullptr, "media/", ""},
      {"", "media/", ""},
      {"conf", "./conf/", "."},
      {"conf//", "./conf/", "."},
      {"./conf", "./conf/", "."},
      {"/card/ports/tessarine/conf", "/card/ports/tessarine/conf/", "/"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.value ? r.value : "(unset)");
    if (r.value) setenv("TESSARINE_SAVE_DIR", r.value, 1);
    else unsetenv("TESSARINE_SAVE_DIR");
    const file_places places = portable_places("tessarine");
    EXPECT_EQ(places.data_dir, "media/");
    EXPECT_EQ(places.save_dir, r.dir);
    EXPECT_EQ(places.save_base, r.base);
    EXPECT_EQ(places.save_fault, "");
  }
  const std::string too_long = "/" + std::string(save_dir_max, 'a');
  setenv("TESSARINE_SAVE_DIR", too_long.c_str(), 1);
  EXPECT_NE(portable_places("tessarine").save_fault.find("longer than 255 characters"),
            std::string::npos);

  // The folder is made on the first save, and the data folder gets nothing.
  setenv("TESSARINE_SAVE_DIR", "conf", 1);
  file_places places = portable_places("tessarine");
  places.data_dir = data();
  game_startup(harness::game(), places);
  EXPECT_FALSE(fs::exists(play + "/conf"));
  harness::play().number = 2;
  save_cont(harness::play().number);
  EXPECT_EQ(harness::read_file(play + "/conf/cont.tll"), "2");
  EXPECT_FALSE(fs::exists(play + "/media"));
}

// The player's save folder that cannot be written (chmod a-w, or a read-only
// mount over writable files), as a player meets it: files that may be
// written are saved in place, and only a folder where nothing can be saved
// is dropped, said once on standard error and once on screen.
TEST(UnwritableSaveFolder, WritableFilesAreSavedInPlaceAndALostSaveIsSaidOnce) {
  const std::string dropped =
      "No saves: save directory saves/tessarine/ cannot be made or written (Permission "
      "denied); progress is kept for this run only\n";
  const std::string only_cont =
      "saves/tessarine/ cannot be written (Permission denied); only cont.tll is saved, in "
      "place\n";
  const struct {
    const char* what;
    int folder_mode;
    int cont_mode, opt_mode;  // -1: no such file
    const char* cont;         // afterwards; "" missing
    const char* opt;
    bool kept;  // the save folder is still in use
    std::string said;
  } rows[] = {
      {"writable folder, writable files", 0700, 0600, 0600, "2", "5 8 0 0 1", true, ""},
      {"writable folder, read-only files", 0700, 0400, 0400, "37", "1 1 0 0 1", true, ""},
      {"writable folder, no files", 0700, -1, -1, "2", "5 8 0 0 1", true, ""},
      {"read-only folder, writable files", 0500, 0600, 0600, "2", "5 8 0 0 1", true, ""},
      {"read-only folder, read-only files", 0500, 0400, 0400, "37", "1 1 0 0 1", false, dropped},
      {"read-only folder, no files", 0500, -1, -1, "", "", false, dropped},
      {"read-only folder, only cont.tll writable", 0500, 0600, -1, "2", "", true, only_cont},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    harness::nobody_result got = harness::as_nobody(
        [&] {
          fs::create_directories("saves/tessarine");
          const std::pair<const char*, int> files[] = {{"cont.tll", r.cont_mode},
                                                       {"opt.tll", r.opt_mode}};
          for (const auto& [name, mode] : files) {
            if (mode < 0) continue;
            const std::string path = std::string("saves/tessarine/") + name;
            harness::write_file(path, name == std::string("cont.tll") ? "37" : "1 1 0 0 1");
            chown(path.c_str(), harness::nobody_id, harness::nobody_id);
            chmod(path.c_str(), static_cast<mode_t>(mode));
          }
          for (const char* dir : {"saves", "saves/tessarine"})
            chown(dir, harness::nobody_id, harness::nobody_id);
          chmod("saves/tessarine", static_cast<mode_t>(r.folder_mode));
        },
        [&] {
          use_save_dir("saves/tessarine/", "saves");
          harness::game().settings = {5, 8, 0, 0, 1};
          for (int round = 0; round < 2; round++) {  // said once, not per save
            save_cont(2);
            save_opt(harness::game().settings, after_save::keep_sound);
          }
          std::string seen = "cont " + harness::read_file("saves/tessarine/cont.tll") + ", opt " +
                             harness::read_file("saves/tessarine/opt.tll");
          seen += save_dir.empty() ? ", dropped" : ", kept";
          if (take_saves_off_notice()) seen += ", notice";
          if (take_saves_off_notice()) seen += " twice";
          return seen;
        });
    ASSERT_TRUE(got.ran) << got.report;
    EXPECT_EQ(got.report, std::string("cont ") + r.cont + ", opt " + r.opt +
                              (r.kept ? ", kept" : ", dropped, notice"));
    EXPECT_EQ(got.said, r.said);
  }
}

// Text pixels in the bottom 20 rows of the screen, where the notice goes.
int bottom_text_pixels() {
  int n = 0;
  for (int y = screen_height() - 20; y < screen_height(); y++)
    for (int x = 0; x < screen_width(); x++)
      if (harness::same_color(harness::pixel_rgb(x, y), harness::play_text_rgb)) n++;
  return n;
}

// A player who started from a desktop menu sees that nothing is saved: the
// notice stands over the menu for five seconds after the drop, then goes.
TEST(UnwritableSaveFolder, TheMenuSaysForFiveSecondsThatSavingIsOff) {
  harness::start_play_game(harness::play_device(), {""});
  harness::run_frames(3);
  ASSERT_EQ(bottom_text_pixels(), 0) << "the menu already draws text where the notice goes";
  drop_save_dir("the test took it away");
  harness::run_frames(1);
  EXPECT_GT(bottom_text_pixels(), 0);
  harness::run_frames(5 * fps - 2);
  EXPECT_GT(bottom_text_pixels(), 0) << "gone before five seconds";
  harness::run_frames(2);
  EXPECT_EQ(bottom_text_pixels(), 0) << "still there after five seconds";
}

// Each way of having no save directory: the game runs, keeps its progress in
// memory, says so in one line naming the directory or the variable, and
// writes nothing anywhere.
// One row of the table per test: the game is started once per process.
class WithoutASaveDirectory : public InstalledGame,
                              public ::testing::WithParamInterface<int> {};

TEST_P(WithoutASaveDirectory, ProgressStaysInMemoryWithOneLine) {
  harness::write_file(root + "/blocker", "x");
  const std::string long_xdg = "/" + std::string(300, 'x');
  struct row {
    const char* name;
    std::function<void()> env;
    std::string said;  // a part of the one line
  };
  const std::vector<row> rows = {
      {"no HOME", [] { unsetenv("HOME"); }, "HOME is not set"},
      {"XDG_DATA_HOME under a file",
       [&] { setenv("XDG_DATA_HOME", (root + "/blocker/data").c_str(), 1); },
       root + "/blocker/data/tessarine/ cannot be made or written (Not a directory)"},
      {"HOME that does not exist",
       [&] { setenv("HOME", (root + "/gone").c_str(), 1); },
       root + "/gone/.local/share/tessarine/ cannot be made or written (No such file"},
      {"XDG_DATA_HOME too long", [&] { setenv("XDG_DATA_HOME", long_xdg.c_str(), 1); },
       long_xdg + "/tessarine/ is longer than 255 characters"},
  };
  // Player's files in the working directory must not be taken for saves.
  fs::create_directories(play + "/media");
  harness::write_file(play + "/opt.tll", "1 1 1 1 0");
  harness::write_file(play + "/media/cont.tll", "40");
  ASSERT_LT(GetParam(), static_cast<int>(rows.size()));
  {
    const row& r = rows[GetParam()];
    SCOPED_TRACE(r.name);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    r.env();
    harness::stderr_capture cap;
    game_startup(harness::game(), installed_places(data().c_str()));
    EXPECT_EQ(harness::game().settings.music_level, 5);
    EXPECT_EQ(harness::play().number, 1);
    harness::play().number = 2;
    save_cont(harness::play().number);
    save_opt(harness::game().settings, after_save::keep_sound);
    harness::run_frames(3);
    save_cont(harness::play().number);
    std::string said = messages(cap.text());
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_NE(said.find(r.said), std::string::npos) << said;
    EXPECT_NE(said.find("progress is kept for this run only"), std::string::npos) << said;
    EXPECT_EQ(save_dir, "");
    EXPECT_EQ(harness::play().number, 2);
    EXPECT_EQ(running, 1);
    EXPECT_FALSE(fs::exists(home + "/.local"));
    EXPECT_FALSE(fs::exists(root + "/gone"));
    EXPECT_EQ(harness::read_file(play + "/media/cont.tll"), "40");
    EXPECT_FALSE(fs::exists(play + "/cont.tll"));
  }
}

INSTANTIATE_TEST_SUITE_P(InstalledGame, WithoutASaveDirectory, ::testing::Range(0, 4));

// game_main's options, which return before anything starts.
class CommandLine : public InstalledGame {
 protected:
  int run(std::vector<std::string> args, const char* data_dir, std::string* out,
          std::string* err) {
    std::vector<char*> argv;
    args.insert(args.begin(), "./tessarine");
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = game_main(static_cast<int>(argv.size()), argv.data(), {"9.8.7", data_dir});
    *out = ::testing::internal::GetCapturedStdout();
    *err = ::testing::internal::GetCapturedStderr();
    return status;
  }
};

TEST_F(CommandLine, HelpAndVersionPrintAndExitZeroWithoutStarting) {
  std::string out, err;
  current_scene = scene_id::none;
  EXPECT_EQ(run({"--version"}, nullptr, &out, &err), 0);
  EXPECT_EQ(out, "tessarine 9.8.7\n");

  EXPECT_EQ(run({"--help"}, data().c_str(), &out, &err), 0);
  EXPECT_NE(out.find("Usage: tessarine [--help | --version]"), std::string::npos) << out;
  EXPECT_NE(out.find("Exit status: 0 after Exit in the menu; 1 when the game cannot start"),
            std::string::npos) << out;
  EXPECT_NE(out.find("; 2 for an unknown option or argument.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Profile:        desktop (controls 4, scale 2, 800 x 600)\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("Data directory: " + data() + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Save directory: " + saves() + "\n"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(home + "/.local")) << "--help made the save directory";

  fs::create_directories(play + "/media");
  harness::write_file(play + "/media/config.tll", "3 1 320 240");
  EXPECT_EQ(run({"-h"}, nullptr, &out, &err), 0);
  EXPECT_NE(out.find("Profile:        handheld (controls 3, scale 1, 320 x 240)\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("Save directory: media/ (in the working directory)\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("no memory for a picture).\n"), std::string::npos)
      << "the portable game refuses no argument: " << out;

  unsetenv("HOME");
  EXPECT_EQ(run({"--help"}, data().c_str(), &out, &err), 0);
  EXPECT_NE(out.find("Save directory: none (HOME is not set)"), std::string::npos) << out;
  EXPECT_EQ(current_scene, scene_id::none) << "an option started the game";
}

TEST_F(CommandLine, TheInstalledGameRefusesAnyOtherArgumentWithStatusTwo) {
  std::string out, err;
  for (const char* arg : {"--fullscreen", "-x", "level5", "--help=all"}) {
    EXPECT_EQ(run({arg}, data().c_str(), &out, &err), 2) << arg;
    EXPECT_NE(err.find(std::string("'") + arg + "'"), std::string::npos) << err;
    EXPECT_NE(err.find("tessarine --help"), std::string::npos) << err;
    EXPECT_EQ(out, "");
  }
}

// A handheld's menu may add arguments of its own: the portable game starts
// all the same. Here the start fails at once (no video driver), with the
// status of a failed start instead of that of a wrong command line.
TEST_F(CommandLine, ThePortableGameStartsWhateverArgumentsItIsGiven) {
  setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
  char* argv[] = {const_cast<char*>("./tessarine"), const_cast<char*>("x"),
                  const_cast<char*>("--fullscreen"), const_cast<char*>("-v"), nullptr};
  EXPECT_EXIT(game_main(4, argv, {"9.8.7", nullptr}), ::testing::ExitedWithCode(1),
              "Couldn't set 320x240x16 video mode");
}

}  // namespace
