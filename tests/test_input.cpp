// The input state machine: one event per poll, lockout and auto-repeat,
// pointer press and release, and the key and button tables.
#include <gtest/gtest.h>

#include "core/pacing.h"
#include "harness/harness.h"
#include "platform/input.h"

namespace {
class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(320, 240, 16, 0);
    set_frame_time(50);
    input.reset();
  }
  void TearDown() override { SDL_Quit(); }
  static void poll(int n = 1) {
    for (int i = 0; i < n; i++) input.poll();
  }
};
}  // namespace

TEST_F(Input, KeyTableMapsBothArrowSetsAndLeavesOthersAlone) {
  const int rows[][2] = {{37, act_left},  {39, act_right}, {40, act_down},   {38, act_up},
                         {SDLK_LEFT, act_left}, {SDLK_RIGHT, act_right},
                         {SDLK_DOWN, act_down}, {SDLK_UP, act_up},
                         {13, act_quit},  {193, act_restart}, {194, act_sound},
                         {195, act_select}, {196, act_undo}, {114, 114}, {0, 0}};
  for (const auto& r : rows) EXPECT_EQ(key_action(r[0]), r[1]) << r[0];
}

TEST_F(Input, ButtonTableMapsEveryListedButton) {
  const int rows[][2] = {{2, 501},  {6, 502},  {4, 503},  {0, 504},  {8, 505},  {12, 506},
                         {13, 507}, {14, 508}, {15, 509}, {10, 510}, {11, 511}, {9, 512},
                         {16, 515}, {17, 516}, {1, 1},    {3, 3},    {5, 5},    {7, 7},
                         {18, 18}};
  for (const auto& r : rows) EXPECT_EQ(button_action(r[0]), r[1]) << r[0];
}

TEST_F(Input, AfterResetLockoutIsHalfTheFrameRate) { EXPECT_EQ(input.lockout_frames, 10); }

TEST_F(Input, OneEventPerPoll) {
  harness::push_mouse(5, 5, false);  // ahead of the key: delays it by one poll
  SDL_Event motion = {};
  motion.type = SDL_MOUSEMOTION;
  SDL_PushEvent(&motion);
  harness::push_key(SDLK_DOWN, true);
  poll();
  EXPECT_EQ(input.pressed(act_down), 0);
  poll();
  EXPECT_EQ(input.pressed(act_down), 0);
  poll();
  EXPECT_EQ(input.pressed(act_down), 1);
  EXPECT_EQ(input.last_down, act_down);
}

TEST_F(Input, HeldKeyRepeatsAfterTheLockoutAndReleaseEndsIt) {
  harness::push_key(SDLK_DOWN, true);
  poll();
  ASSERT_EQ(input.pressed(act_down), 1);
  input.debounce();
  for (int i = 0; i < 9; i++) {
    poll();
    EXPECT_EQ(input.pressed(act_down), 0) << i;
  }
  poll();  // the lockout reaches 0 with the key still down
  EXPECT_EQ(input.pressed(act_down), 1);
  input.debounce();
  harness::push_key(SDLK_DOWN, false);
  poll();
  EXPECT_EQ(input.lockout, 0);
  EXPECT_EQ(input.pressed(act_down), 0);
}

TEST_F(Input, PressDuringLockoutIsLostUntilPressedAgain) {
  input.debounce();
  harness::push_key(SDLK_UP, true);
  poll();
  for (int i = 0; i < 12; i++) poll();
  EXPECT_EQ(input.lockout, 0);
  EXPECT_EQ(input.pressed(act_up), 0);
  EXPECT_EQ(input.last_down, 0);
  harness::push_key(SDLK_UP, false);
  harness::push_key(SDLK_UP, true);
  poll(2);
  EXPECT_EQ(input.pressed(act_up), 1);
}

TEST_F(Input, JoystickButtonsAndRawKeys) {
  harness::push_joy_button(1, true);
  poll();
  EXPECT_EQ(input.keys[1], 1);
  EXPECT_EQ(input.last_down, 1);
  harness::push_key(static_cast<SDLKey>(114), true);
  poll();
  EXPECT_EQ(input.pressed(114), 1);
  EXPECT_EQ(input.pressed_byte(114), 1);
  EXPECT_EQ(input.pressed_byte(114 + 256), 1);
  input.debounce();
  harness::push_joy_button(1, false);  // any release ends a lockout
  poll();
  EXPECT_EQ(input.lockout, 0);
  EXPECT_EQ(input.keys[1], 0);
}

TEST_F(Input, PointerPressClickAndHeldLockout) {
  harness::push_mouse(40, 50, true);
  poll();
  EXPECT_EQ(input.held, 1);
  EXPECT_EQ(input.click_x, 40);
  EXPECT_EQ(input.click_y, 50);
  // While held, the lockout restarts each time it runs out and re-issues the click.
  input.clear_keys();
  input.click_x = input.click_y = 0;
  poll();  // lockout 0 and held: click copied back, lockout started
  EXPECT_EQ(input.click_x, 40);
  EXPECT_EQ(input.lockout, 10);
  EXPECT_EQ(input.pressed(act_down), 0);
  harness::push_mouse(40, 50, false);
  poll();
  EXPECT_EQ(input.held, 0);
  EXPECT_EQ(input.lockout, 0);
  EXPECT_EQ(input.click_x, 0);
}

TEST_F(Input, PointerPressDuringLockoutIsIgnoredButItsReleaseClears) {
  input.debounce();
  harness::push_mouse(40, 50, true);
  poll();
  EXPECT_EQ(input.held, 0);
  EXPECT_EQ(input.click_x, 0);
  harness::push_mouse(40, 50, false);
  poll();
  EXPECT_EQ(input.lockout, 0);
}

// Buttons 4 and 5 turn the wheel, 6 and 7 scroll sideways (SDL 1.2 passes
// the X server's buttons on as they are).
TEST_F(Input, WheelIsNeitherPressNorRelease) {
  for (Uint8 wheel : {Uint8(SDL_BUTTON_WHEELUP), Uint8(SDL_BUTTON_WHEELDOWN), Uint8(6), Uint8(7)}) {
    SCOPED_TRACE(static_cast<int>(wheel));
    input.reset();
    harness::push_mouse(40, 50, true, wheel);
    poll();
    EXPECT_EQ(input.held, 0);
    EXPECT_EQ(input.click_x, 0);
    EXPECT_EQ(input.click_y, 0);
    // A real click stays, and a turn of the wheel during its lockout neither
    // ends the lockout nor takes the click away.
    harness::push_mouse(7, 8, true);
    poll();
    input.debounce();
    harness::push_mouse(7, 8, false, wheel);
    poll();
    EXPECT_EQ(input.held, 1);
    EXPECT_EQ(input.click_x, 7);
    EXPECT_EQ(input.lockout, 9);
  }
}

TEST_F(Input, ClearsAndReset) {
  harness::push_key(SDLK_LEFT, true);
  harness::push_mouse(7, 8, true);
  poll(2);
  input.debounce();
  input.clear_pointer();
  EXPECT_EQ(input.held, 0);
  EXPECT_EQ(input.click_x, 0);
  EXPECT_EQ(input.lockout, 10);  // unchanged by clear_pointer
  input.clear_keys();
  EXPECT_EQ(input.keys[act_left], 0);
  EXPECT_EQ(input.last_down, 0);
  input.reset();
  EXPECT_EQ(input.lockout, 0);
}

TEST(Inside, EdgesAreOutside) {
  EXPECT_TRUE(inside(11, 21, 10, 20, 5, 5));
  EXPECT_FALSE(inside(10, 21, 10, 20, 5, 5));
  EXPECT_FALSE(inside(11, 20, 10, 20, 5, 5));
  EXPECT_FALSE(inside(15, 21, 10, 20, 5, 5));
  EXPECT_FALSE(inside(11, 25, 10, 20, 5, 5));
  EXPECT_TRUE(inside(14, 24, 10, 20, 5, 5));
}

TEST(IntToText, DecimalTextInTheSharedBuffer) {
  EXPECT_STREQ(int_to_text(0), "0");
  EXPECT_STREQ(int_to_text(-17), "-17");
  EXPECT_STREQ(int_to_text(2147483647), "2147483647");
  EXPECT_EQ(int_to_text(80), number_text);
}
