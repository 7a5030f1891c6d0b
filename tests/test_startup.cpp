// The real start-up sequence under the dummy drivers, followed by frames of
// the main loop, and the shipped executable run for a moment.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/audio.h"
#include "program/app.h"
#include "core/scene.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "harness/display_refusals.h"
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/video.h"
#include "screens/screens.h"

namespace {
void minimal_media(const std::string& config) {
  harness::make_game_dir();
  harness::write_file("media/config.tll", config);
  harness::write_file("media/gfx.def", "end\n");
}
}  // namespace

TEST(Startup, DefaultsEntersTheIntroAndWritesNothing) {
  minimal_media("3 1 320 240");
  harness::start_game();
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_EQ(harness::game().title.step, title_step::white_out);
  EXPECT_EQ(running, 1);
  EXPECT_EQ(suspended, 0);
  EXPECT_EQ(video_ready, 1);
  EXPECT_EQ(harness::play().number, 1);
  EXPECT_EQ(harness::game().settings.music_level, 5);
  EXPECT_EQ(harness::game().settings.sfx_level, 8);
  EXPECT_EQ(harness::game().settings.fullscreen, 0);
  EXPECT_EQ(harness::game().settings.fade_off, 0);
  EXPECT_EQ(harness::game().settings.sound_on, 1);
  EXPECT_EQ(board_x0, 0);
  EXPECT_EQ(input.lockout_frames, 10);
  EXPECT_EQ(save_dir, "media/");
  EXPECT_STREQ(data_dir_c, "media/");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 320);
  harness::run_frames(5);
  EXPECT_EQ(running, 1);
  EXPECT_EQ(fps, 20);
  EXPECT_FALSE(harness::file_exists("media/opt.tll"));
  EXPECT_FALSE(harness::file_exists("media/cont.tll"));
}

TEST(Startup, TallScreenMovesTheBoardAndShortOptionsKeepDefaults) {
  minimal_media("4 2 800 600");
  harness::write_file("media/opt.tll", "3 4");
  harness::write_file("media/cont.tll", "37");
  harness::start_game();
  EXPECT_EQ(board_x0, 60);
  EXPECT_EQ(board_y0, 60);
  EXPECT_EQ(scale, 2);
  EXPECT_EQ(harness::game().settings.music_level, 3);
  EXPECT_EQ(harness::game().settings.sfx_level, 4);
  EXPECT_EQ(harness::game().settings.fullscreen, 0);
  EXPECT_EQ(harness::game().settings.fade_off, 0);
  EXPECT_EQ(harness::game().settings.sound_on, 1);
  EXPECT_EQ(harness::play().number, 37);
  EXPECT_EQ(music_volume, 48);
  EXPECT_EQ(sfx_volume, 64);
}

TEST(Startup, SoundOffStartsSilent) {
  minimal_media("3 1 320 240");
  harness::write_file("media/opt.tll", "5 8 0 0 0");
  harness::start_game();
  EXPECT_EQ(music_volume, 0);
  EXPECT_EQ(sfx_volume, 0);
  EXPECT_EQ(Mix_Volume(1, -1), 0);
  EXPECT_EQ(Mix_Volume(2, -1), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

// The media directory "<folder>\\media/" at the longest length the game takes,
// holding the desktop media: every asset loads, nothing is refused.
TEST(Startup, TheLongestMediaDirectoryLoadsEveryAsset) {
  harness::make_game_dir();
  const std::string folder(media_dir_max - 7, 'd');  // 7: "\\media/"
  const std::string media = folder + "\\media";
  std::filesystem::create_directories(media);
  for (const auto& e : std::filesystem::directory_iterator(harness::dist_media("desktop")))
    std::filesystem::copy(e.path(), media + "/" + e.path().filename().string());
  harness::stderr_capture cap;
  game_startup(harness::game(), (folder + "\\tessarine").c_str());
  EXPECT_EQ(std::string(data_dir_c).size(), static_cast<size_t>(media_dir_max));
  EXPECT_NE(music.handle, nullptr);
  EXPECT_NE(font_large.surface, nullptr);
  EXPECT_NE(effect_sound(effect::backdrop).chunk, nullptr);
  harness::run_frames(3);
  const std::string said = cap.text();
  EXPECT_EQ(said.find("Couldn't"), std::string::npos) << said;
  EXPECT_EQ(said.find("error"), std::string::npos) << said;
}

// Full screen stored in opt.tll on a display that refuses it: the game starts
// in a window of the same size and shows full screen off; the file is left as
// it is until the next save.
TEST(Startup, AStoredFullScreenTheDisplayRefusesStartsInAWindow) {
  minimal_media("4 2 800 600");
  harness::write_file("media/opt.tll", "5 8 1 0 1");
  harness::refuse_full_screen(true);
  harness::stderr_capture cap;
  harness::start_game();
  const std::string said = cap.text();
  EXPECT_EQ(current_scene, scene_id::title);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 800);
  EXPECT_EQ(screen->h, 600);
  EXPECT_EQ(screen->flags & SDL_FULLSCREEN, 0u);
  EXPECT_EQ(harness::game().settings.fullscreen, 0);
  EXPECT_NE(said.find("Couldn't set 800x600 full screen: No full screen mode of that size; "
                      "using a window\n"),
            std::string::npos)
      << said;
  harness::run_frames(5);
  EXPECT_EQ(running, 1);
  EXPECT_EQ(harness::read_file("media/opt.tll"), "5 8 1 0 1");
}

// One character more than the longest, and far more.
TEST(Startup, OverlongMediaDirectoryIsRefused) {
  for (size_t folder : {static_cast<size_t>(media_dir_max - 6), size_t{300}}) {
    std::string program(folder, 'x');
    program += "\\tessarine";
    EXPECT_EXIT(
        {
          harness::make_game_dir();
          game_startup(harness::game(), program.c_str());
        },
        ::testing::ExitedWithCode(1), "longer than 241 characters")
        << folder;
  }
}

// No display, or a video driver that is not there: the mode cannot be set, so
// the game says so and ends with status 1, a failed start (through the
// launcher handler), instead of asking the missing device for a mode.
TEST(Startup, AVideoPartThatDoesNotStartEndsWithTheModeMessage) {
  const struct {
    const char* driver;
    const char* display;
  } rows[] = {{"nosuchdriver", nullptr}, {"x11", ":199"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.driver);
    EXPECT_EXIT(
        {
          minimal_media("4 2 800 600");
          setenv("SDL_VIDEODRIVER", r.driver, 1);
          if (r.display) setenv("DISPLAY", r.display, 1);
          harness::start_game();
        },
        ::testing::ExitedWithCode(1),
        "Couldn't initialize SDL_VIDEO: .*\nCouldn't set 800x600x16 video mode: ");
  }
}
