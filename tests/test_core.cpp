// Start-up pieces: media directory derivation, config.tll handling, frame
// pacing arithmetic and the phase dispatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "program/app.h"
#include "program/scenes.h"
#include "core/files.h"
#include "core/pacing.h"
#include "core/scene.h"
#include "core/state.h"
#include "harness/harness.h"
#include "save/settings.h"

TEST(MediaDir, OnlyTheLastBackslashSeparates) {
  struct row {
    const char* program;
    const char* media;
  } rows[] = {
      {"C:\\games\\puzzle\\game.exe", "C:\\games\\puzzle\\media/"},
      {"./game", "media/"},
      {"/mnt/sd/puzzle/game.gpe", "media/"},
      {"", "media/"},
      {"a\\b/c\\d/game", "a\\b/c\\media/"},
      {"\\game", "\\media/"},
      {"dir\\", "dir\\media/"},
  };
  for (const auto& r : rows) EXPECT_EQ(media_dir_from(r.program), r.media) << r.program;
}

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::make_game_dir();
    data_dir = "media/";
  }
  void read(const std::string& text, bool present = true) {
    if (present) harness::write_file("media/config.tll", text);
    harness::stderr_capture cap;
    got = read_config();
    message = cap.text();
  }
  device_config got;
  std::string message;
};

TEST_F(ConfigFile, FourNumbersAreTakenAsTheyStand) {
  read("3 1 320 240");
  EXPECT_EQ(got.controls, 3);
  EXPECT_EQ(got.scale, 1);
  EXPECT_EQ(got.width, 320);
  EXPECT_EQ(got.height, 240);
  EXPECT_EQ(message, "");
  read("4\n2\n800\t600\n");
  EXPECT_EQ(got.controls, 4);
  EXPECT_EQ(got.scale, 2);
  EXPECT_EQ(got.width, 800);
  EXPECT_EQ(got.height, 600);
}

TEST_F(ConfigFile, MissingShortOrNonPositiveFallsBackToHandheldWithOneLine) {
  const struct {
    const char* text;
    bool present;
  } cases[] = {{"", false},
               {"4 2 800", true},
               {"4 0 800 600", true},
               {"4 2 -800 600", true},
               {"4 2 800 0", true},
               {"junk", true},
               // No sensible layout: the layout arithmetic or the zoom would overflow.
               {"4 9 800 600", true},
               {"4 2147483647 800 600", true},
               {"4 2 800 600000", true},
               {"4 2 8193 600", true},
               // Numbers outside int are no numbers.
               {"4 2 800 4294967896", true},
               {"4 4294967298 800 600", true}};
  for (const auto& c : cases) {
    read(c.text, c.present);
    EXPECT_EQ(got.controls, 3) << c.text;
    EXPECT_EQ(got.scale, 1) << c.text;
    EXPECT_EQ(got.width, 320) << c.text;
    EXPECT_EQ(got.height, 240) << c.text;
    EXPECT_NE(message.find("config.tll"), std::string::npos) << c.text;
    EXPECT_NE(message.find("3 1 320 240"), std::string::npos) << c.text;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
}

TEST_F(ConfigFile, TheLargestSensibleLayoutsAreTaken) {
  const struct {
    const char* text;
    int controls, scale, width, height;
  } cases[] = {{"4 8 2560 1920", 4, 8, 2560, 1920},
               {"1 1 8192 8192", 1, 1, 8192, 8192},
               {"+3 1 320 240", 3, 1, 320, 240}};
  for (const auto& c : cases) {
    read(c.text);
    EXPECT_EQ(message, "") << c.text;
    EXPECT_EQ(got.controls, c.controls) << c.text;
    EXPECT_EQ(got.scale, c.scale) << c.text;
    EXPECT_EQ(got.width, c.width) << c.text;
    EXPECT_EQ(got.height, c.height) << c.text;
  }
}

// A joined path fills the buffer up to its last byte, which holds the end
// mark; one byte more is refused and leaves no part of a path behind.
TEST(PathJoin, FitsExactlyOrIsRefusedEmpty) {
  const struct {
    const char* dir;
    const char* name;
    bool ok;
    const char* out;
  } rows[] = {
      {"media/", "font.txt", true, "media/font.txt"},  // 14 characters, the most 15 bytes hold
      {"media/", "fonts.txt", false, ""},
      {"", "a.wav", true, "a.wav"},
      {"/a/very/long/media/folder/", "", false, ""},
  };
  for (const auto& r : rows) {
    char out[15];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(join_path(out, r.dir, r.name), r.ok) << r.dir << r.name;
    EXPECT_STREQ(out, r.out) << r.dir << r.name;
  }
}

TEST(Pacing, FramePeriodAndRate) {
  EXPECT_EQ(set_frame_time(50), 20);
  EXPECT_EQ(get_frame_rate(), 20);
  EXPECT_EQ(set_frame_time(30), 33);  // 1000 / 30 truncated
  EXPECT_EQ(set_frame_time(1000 / 20), 20);
}

TEST(Pacing, LateFrameSleepsNotAndRestartsTheCadence) {
  set_frame_time(50);
  frame_wait_ms(1000);  // late against deadline 0: deadline 1050
  EXPECT_EQ(frame_deadline_ticks(), 1050u);
  // A frame that took 80 ms: no sleep, next deadline 50 ms after it ended.
  EXPECT_EQ(frame_wait_ms(1080), 0u);
  EXPECT_EQ(frame_deadline_ticks(), 1130u);
  // On time: sleep the rest and advance by one period.
  EXPECT_EQ(frame_wait_ms(1110), 20u);
  EXPECT_EQ(frame_deadline_ticks(), 1180u);
  // Exactly at the deadline counts as late.
  EXPECT_EQ(frame_wait_ms(1180), 0u);
  EXPECT_EQ(frame_deadline_ticks(), 1230u);
}

// The rule both main loops use, with the desktop's grace (none: the wait is
// measured after the frame's work) and the browser's (one period: animation
// frames come at the browser's own rate).
TEST(Pacing, AFrameLaterThanItsGraceStartsANewCadence) {
  const struct {
    double deadline, now, grace, next;
  } rows[] = {
      {1000, 1000, 0, 1050},   // at the deadline: on the cadence
      {1000, 1010, 0, 1060},   // past it without grace: from now
      {1000, 1010, 50, 1050},  // within the grace: the cadence holds
      {1000, 1050, 50, 1050},  // exactly one period late still holds it
      {1000, 1051, 50, 1101},  // beyond the grace: from now
      {1000, 990, 50, 1050},   // early
  };
  for (const auto& r : rows)
    EXPECT_EQ(next_deadline(r.deadline, r.now, 50.0, r.grace), r.next) << r.now << " grace " << r.grace;
  EXPECT_EQ(next_deadline(1000u, 990u, 50u, 0u), 1050u);  // early ticks do not wrap around
}

TEST(Pacing, TicksGoingBackwardsSleepOnePeriod) {
  set_frame_time(50);
  frame_wait_ms(5000);  // deadline 5050
  EXPECT_EQ(frame_wait_ms(100), 50u);  // deadline far ahead of "now"
  EXPECT_EQ(frame_deadline_ticks(), 150u);
}

// The keyboard counts as the window's until an event takes it away: SDL 1.2
// starts a window with the keyboard, sdl12-compat (SDL2) only once the
// window system hands it over, and a display without a window manager, or a
// pad-only device, may never hand it over.
TEST(Suspension, TheGameResumesInAShownWindowWithTheKeyboardWhereverThePointerIs) {
  const struct {
    unsigned state;
    bool keyboard;  // no event has taken the keyboard away since it came
    bool resumes;
  } rows[] = {
      {SDL_APPACTIVE | SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS, true, true},
      {SDL_APPACTIVE | SDL_APPINPUTFOCUS, true, true},  // pointer outside the window
      {SDL_APPACTIVE, true, true},                      // sdl12-compat before any focus event
      {SDL_APPACTIVE | SDL_APPMOUSEFOCUS, false, false},  // another window has the keyboard
      {SDL_APPACTIVE, false, false},
      {SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS, true, false},  // iconified
      {0, true, false},
  };
  for (const auto& r : rows)
    EXPECT_EQ(window_in_use(r.state, r.keyboard), r.resumes) << r.state << " " << r.keyboard;
}

// Every scene has one row, under the name the page reports; a scene left
// out of the table would never be entered or run.
TEST(Dispatch, EverySceneHasOneRowWithItsName) {
  const struct {
    scene_id id;
    const char* name;
  } rows[] = {
      {scene_id::title, "title"},     {scene_id::howtoplay, "howtoplay"},
      {scene_id::options, "options"}, {scene_id::credits, "credits"},
      {scene_id::play, "play"},       {scene_id::lost, "lost"},
      {scene_id::game_end, "game_end"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const scene_row* s = find_scene(r.id);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, r.id);
    EXPECT_STREQ(scene_name(r.id), r.name);
    EXPECT_NE(s->enter, nullptr);
    EXPECT_NE(s->frame, nullptr);
  }
  EXPECT_EQ(find_scene(scene_id::none), nullptr);
  EXPECT_STREQ(scene_name(scene_id::none), "none");
}

TEST(Dispatch, NoSceneCallsNothingAndKeepsRunning) {
  harness::make_game_dir();
  current_scene = scene_id::none;
  running = 1;
  run_scene(harness::game());
  enter_requested_scene(harness::game());
  EXPECT_EQ(current_scene, scene_id::none);
  EXPECT_EQ(running, 1);
}
