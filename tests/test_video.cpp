// Video set-up and the screen copies: nothing is drawn before the game is
// ready, pixels outside a surface are never written, the mode size sticks.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "harness/display_refusals.h"
#include "harness/harness.h"
#include "layout_table.h"
#include "platform/pad_maps.h"
#include "platform/startup.h"
#include "platform/video.h"

namespace {
// The motion events the pointer's moves (the dummy display's warps) leave
// in the queue; the queue is emptied.
int queued_motion() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  for (int i = 0; i < 5; i++) SDL_WarpMouse(static_cast<Uint16>(10 + 20 * i), 50);
  SDL_PumpEvents();
  int motion = 0;
  while (SDL_PollEvent(&e)) motion += e.type == SDL_MOUSEMOTION;
  return motion;
}

class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    set_video_ready(0);
    video_init("Tessarine", 320, 240, 1, false);
  }
  void TearDown() override {
    set_video_ready(0);
    free_screens();
    SDL_Quit();
  }
  static void fill(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) {
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
  }
};
}  // namespace

TEST_F(Video, OpensTheConfiguredModeWithThreeBackBuffers) {
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 320);
  EXPECT_EQ(screen->h, 240);
  EXPECT_EQ(screen->format->BitsPerPixel, 16);
  for (auto* s : back_buffer) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
  }
  char* caption = nullptr;
  SDL_WM_GetCaption(&caption, nullptr);
  EXPECT_STREQ(caption, "Tessarine");
}

TEST_F(Video, CopiesAndFlipDoNothingUntilReady) {
  fill(screen, 0, 0, 0);
  fill(back_buffer[0], 255, 255, 255);
  harness::stderr_capture cap;
  buffer_to_screen(0);
  buffer_to_screen(0, 10, 10);
  buffer_to_screen(0, 0, 0, 0, 0, 50, 50);
  screen_to_buffer(1);
  flip();
  EXPECT_EQ(harness::pixel_rgb(20, 20), 0u);
  EXPECT_EQ(cap.text(), "");
  set_video_ready(1);
  buffer_to_screen(0, 10, 10, 0, 0, 5, 5);  // a 5 x 5 patch at (10, 10)
  EXPECT_EQ(harness::pixel_rgb(12, 12), 0xffffffu);
  EXPECT_EQ(harness::pixel_rgb(16, 12), 0u);
  buffer_to_screen(0);
  EXPECT_EQ(harness::pixel_rgb(300, 200), 0xffffffu);
}

TEST_F(Video, PutPixelWritesOnlyInsideTheSurface) {
  SDL_Surface* s = back_buffer[2];
  fill(s, 0, 0, 0);
  Uint32 white = map_color(255, 255, 255);
  SDL_LockSurface(s);
  put_pixel(320, 0, white, s);
  put_pixel(0, -1, white, s);
  put_pixel(-1, 0, white, s);
  put_pixel(0, 240, white, s);
  put_pixel(319, 239, white, s);
  SDL_UnlockSurface(s);
  const Uint16* px = static_cast<const Uint16*>(s->pixels);
  int lit = 0;
  for (int i = 0; i < s->pitch / 2 * s->h; i++) lit += px[i] != 0;
  EXPECT_EQ(lit, 1);
  EXPECT_EQ(px[239 * (s->pitch / 2) + 319], static_cast<Uint16>(white));
}

TEST_F(Video, MapColorTakesComponentsModulo256) {
  EXPECT_EQ(map_color(256 + 255, 0, 0), map_color(255, 0, 0));
  EXPECT_EQ(map_color(-256, 0, 0), map_color(0, 0, 0));
}

TEST_F(Video, ResetKeepsTheConfiguredSizeAndAScreen) {
  video_reset("Tessarine", false);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen_width(), 320);
  EXPECT_EQ(screen_height(), 240);
  EXPECT_EQ(screen->w, 320);
}

// The video library installs its own SIGINT and SIGTERM handlers (which only
// queue a quit request the game ignores), shows the pointer and queues its
// motion each time its video part starts, also inside a display reset.
TEST_F(Video, ADisplayResetKeepsSignalsDeadlyAndThePointerHidden) {
  for (const char* when : {"after set-up", "after a reset", "after a second reset"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(queued_motion(), 0) << "motion would fill the queue, which then drops a key's release";
    for (int sig : {SIGINT, SIGTERM}) {
      struct sigaction action = {};
      sigaction(sig, nullptr, &action);
      EXPECT_EQ(action.sa_handler, SIG_DFL) << sig;
    }
    video_reset("Tessarine", false);
    ASSERT_NE(screen, nullptr);
  }
  EXPECT_EXIT(raise(SIGTERM), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(raise(SIGINT), ::testing::KilledBySignal(SIGINT), "");
}

// The whole start-up, the pads' part included (on sdl12-compat it starts
// SDL2's joysticks and controllers after the video part), leaves the signals
// deadly and the pointer's motion out of the queue.
TEST(PlatformStart, LeavesSignalsDeadlyAndPointerMotionOutOfTheQueue) {
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  set_video_ready(0);
  start_platform("Tessarine", {control::keyboard, 1, 320, 240}, false);
  EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
  EXPECT_EQ(queued_motion(), 0);
  for (int sig : {SIGINT, SIGTERM}) {
    struct sigaction action = {};
    sigaction(sig, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << sig;
  }
  free_screens();
  SDL_Quit();
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  pad_in_use = pad_kind::handheld;
}

// Full screen at start-up and at a display reset, on a display that grants it
// and on one that refuses it: a refusal gives a window of the same size, one
// line, and the answer false.
TEST(FullScreen, ARefusedFullScreenFallsBackToAWindow) {
  const std::string refused = "Couldn't set 320x240 full screen: No full screen mode of that "
                              "size; using a window\n";
  const struct {
    const char* what;
    bool reset;  // asked for by video_reset after a windowed start
    bool refuse;
    bool full;  // the surface is full screen
    const char* said;
  } rows[] = {
      {"start-up, granted", false, false, true, ""},
      {"start-up, refused", false, true, false, refused.c_str()},
      {"reset, granted", true, false, true, ""},
      {"reset, refused", true, true, false, refused.c_str()},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    harness::refuse_full_screen(r.refuse);
    bool got = video_init("Tessarine", 320, 240, 1, !r.reset);
    harness::stderr_capture cap;
    if (r.reset) got = video_reset("Tessarine", true);
    const std::string said = cap.text();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 320);
    EXPECT_EQ(screen->h, 240);
    EXPECT_EQ((screen->flags & SDL_FULLSCREEN) != 0, r.full);
    EXPECT_EQ(got, r.full);
    if (r.reset) EXPECT_EQ(said, r.said);
    free_screens();
    SDL_Quit();
  }
}

// SDL_VideoModeOK answering 0 means the mode is not listed, not that it
// cannot be set: the game says so and goes on with the mode it gets.
TEST(FullScreen, AnUnlistedModeIsSetWithOneTrueLine) {
  harness::list_no_modes(true);
  harness::stderr_capture cap;
  video_init("Tessarine", 320, 240, 1, false);
  const std::string said = cap.text();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, 320);
  EXPECT_EQ(said.find("Couldn't"), std::string::npos) << said;
  EXPECT_NE(said.find("The display lists no 320x240x16 video mode; trying it anyway\n"),
            std::string::npos)
      << said;
}
