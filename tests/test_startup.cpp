// The real start-up sequence under the dummy drivers, followed by frames of
// the main loop, and the shipped executable run for a moment.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "audio/audio.h"
#include "core/app.h"
#include "core/state.h"
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/video.h"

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
  EXPECT_EQ(phase, "intro");
  EXPECT_EQ(subphase, "faza1");
  EXPECT_EQ(running, 1);
  EXPECT_EQ(suspended, 0);
  EXPECT_EQ(video_ready, 1);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(music_level, 5);
  EXPECT_EQ(sfx_level, 8);
  EXPECT_EQ(fullscreen, 0);
  EXPECT_EQ(fade_off, 0);
  EXPECT_EQ(sound_on, 1);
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
  EXPECT_EQ(music_level, 3);
  EXPECT_EQ(sfx_level, 4);
  EXPECT_EQ(fullscreen, 0);
  EXPECT_EQ(fade_off, 0);
  EXPECT_EQ(sound_on, 1);
  EXPECT_EQ(level, 37);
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

TEST(Startup, OverlongMediaDirectoryIsRefused) {
  std::string program(300, 'x');
  program += "\\tessarine";
  EXPECT_EXIT(
      {
        harness::make_game_dir();
        game_startup(program.c_str());
      },
      ::testing::ExitedWithCode(1), "longer than 255 characters");
}

// No display, or a video driver that is not there: the mode cannot be set, so
// the game says so and ends with status 0 (through the launcher handler)
// instead of asking the missing device for a mode.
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
        ::testing::ExitedWithCode(0),
        "Couldn't initialize SDL_VIDEO: .*\nCouldn't set 800x600x16 video mode: ");
  }
}
