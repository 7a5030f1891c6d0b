// The input state machine: one event per poll, lockout and auto-repeat,
// pointer press and release; and every key and button reaching its action in
// a played level.
#include <gtest/gtest.h>

#include <string>

#include "core/pacing.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/play_scene.h"
#include "harness/fresh_state.h"
#include "harness/harness.h"
#include "harness/play_game.h"
#include "harness/scene_steps.h"
#include "input_fixture.h"
#include "platform/input.h"
#include "program/scenes.h"

namespace {
using Input = input_fixture;

void push_motion(int n) {
  for (int i = 0; i < n; i++) {
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<Uint16>(i % 320);
    ASSERT_EQ(SDL_PushEvent(&motion), 0) << "the queue is full after " << i;
  }
}
}  // namespace

TEST_F(Input, AfterResetLockoutIsHalfTheFrameRate) { EXPECT_EQ(input.lockout_frames, 10); }

TEST_F(Input, KeyboardFocusFollowsTheWindowEventsOnly) {
  auto focus_event = [](Uint8 state, Uint8 gain) {
    SDL_Event e = {};
    e.type = SDL_ACTIVEEVENT;
    e.active.state = state;
    e.active.gain = gain;
    SDL_PushEvent(&e);
    poll(5);
  };
  EXPECT_TRUE(input.keyboard_focus);
  focus_event(SDL_APPMOUSEFOCUS, 0);  // the pointer left: the keyboard stays
  EXPECT_TRUE(input.keyboard_focus);
  focus_event(SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS, 0);
  EXPECT_FALSE(input.keyboard_focus);
  input.reset(10);  // a new scene does not give the keyboard back
  EXPECT_FALSE(input.keyboard_focus);
  focus_event(SDL_APPINPUTFOCUS, 1);
  EXPECT_TRUE(input.keyboard_focus);
}

// Pointer motion takes no poll: only a button ahead of the key delays it.
TEST_F(Input, OneEventPerPoll) {
  harness::push_mouse(5, 5, false);  // ahead of the key: delays it by one poll
  push_motion(1);
  harness::push_key(SDLK_DOWN, true);
  poll();
  EXPECT_EQ(input.pressed(act_down), 0);
  poll();
  EXPECT_EQ(input.pressed(act_down), 1);
  EXPECT_EQ(input.last_down, act_down);
}

// A burst of motion (a mouse moved while an arrow is held) is passed over
// within the frame: the arrow's release ends the walk at the next poll.
TEST_F(Input, MotionNeverHoldsBackAKeysRelease) {
  harness::push_key(SDLK_LEFT, true);
  poll();
  ASSERT_EQ(input.pressed(act_left), 1);
  push_motion(100);
  harness::push_key(SDLK_LEFT, false);
  push_motion(10);
  poll();
  EXPECT_EQ(input.pressed(act_left), 0);
  SDL_Event left;
  EXPECT_EQ(SDL_PollEvent(&left), 1) << "the motion after the release waits for the next poll";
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
    input.reset(half_second_frames());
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
  input.reset(half_second_frames());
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

// ---- Every key and button reaches its action in a played level ----

namespace {

// The start with a cell on each side, so that a step in any direction is allowed.
const std::string cross = harness::level_bytes({".1", "1S1", ".1", "", "", "", "", "", "", "G"});
constexpr int start_x = 1, start_y = 1;

enum class effect { left, right, down, up, ask_quit, ask_restart, sound_off, undo, minimize,
                    louder, quieter };

struct press {
  const char* name;
  bool button;  // a joystick button, else a key
  int code;
  effect does;
};

// The keyboard's keys (the SDL arrows and the handheld's own arrow codes),
// the handheld's joystick buttons, and the raw letters of the desktop.
const press presses[] = {
    {"left arrow", false, SDLK_LEFT, effect::left},
    {"right arrow", false, SDLK_RIGHT, effect::right},
    {"down arrow", false, SDLK_DOWN, effect::down},
    {"up arrow", false, SDLK_UP, effect::up},
    {"handheld left key", false, 37, effect::left},
    {"handheld up key", false, 38, effect::up},
    {"handheld right key", false, 39, effect::right},
    {"handheld down key", false, 40, effect::down},
    {"Return", false, SDLK_RETURN, effect::ask_quit},
    {"key 193", false, 193, effect::ask_restart},
    {"key 194", false, 194, effect::sound_off},
    {"key 196", false, 196, effect::undo},
    {"R", false, SDLK_r, effect::ask_restart},
    {"Q", false, SDLK_q, effect::ask_quit},
    {"U", false, SDLK_u, effect::undo},
    {"`", false, SDLK_BACKQUOTE, effect::minimize},
    {"button 2", true, 2, effect::left},
    {"button 6", true, 6, effect::right},
    {"button 4", true, 4, effect::down},
    {"button 0", true, 0, effect::up},
    {"button 8", true, 8, effect::ask_quit},
    {"button 12", true, 12, effect::ask_restart},
    {"button 13", true, 13, effect::sound_off},
    {"button 15", true, 15, effect::undo},
    {"button 16", true, 16, effect::louder},
    {"button 17", true, 17, effect::quieter},
};

void push(const press& p, bool down) {
  if (p.button) {
    harness::push_joy_button(p.code, down);
  } else {
    harness::push_key(static_cast<SDLKey>(p.code), down);
  }
}

// Level 1 in play with the marker on its start, after one step right and
// back when an undo is to be seen.
void to_play(bool with_a_step) {
  harness::reset_game();  // the game before, when a test plays several
  harness::play_options quick;
  quick.fade_off = 1;
  harness::start_play_game({3, 1, 320, 240}, {cross}, quick);
  harness::play().number = 1;
  enter_scene(harness::game(), scene_id::play);
  ASSERT_GE(harness::run_until([] { return harness::at(play_step::playing); }, 200), 0);
  if (!with_a_step) return;
  harness::tap_key(SDLK_RIGHT);
  harness::run_frames(8);
  ASSERT_EQ(harness::play().history.steps(), 1);
}

bool marker_moved(int dx, int dy) {
  return harness::play().marker().x == start_x + dx && harness::play().marker().y == start_y + dy;
}

bool seen(effect e) {
  switch (e) {
    case effect::left: return marker_moved(-1, 0);
    case effect::right: return marker_moved(1, 0);
    case effect::down: return marker_moved(0, 1);
    case effect::up: return marker_moved(0, -1);
    case effect::ask_quit: return harness::game().play_at == play_step::ask_quit;
    case effect::ask_restart: return harness::game().play_at == play_step::ask_restart;
    case effect::sound_off: return harness::game().settings.sound_on == 0;
    case effect::undo: return harness::play().history.steps() == 0 && marker_moved(0, 0);
    case effect::minimize: return suspended == 1;
    case effect::louder:
      return harness::game().settings.music_level == 6 && harness::game().settings.sfx_level == 8;
    case effect::quieter:
      return harness::game().settings.music_level == 4 && harness::game().settings.sfx_level == 7;
  }
  return false;
}

}  // namespace

TEST(KeysInPlay, EveryKeyAndButtonReachesItsAction) {
  for (const press& p : presses) {
    SCOPED_TRACE(p.name);
    to_play(p.does == effect::undo);
    push(p, true);
    harness::run_frames(1);
    // A minimized game resumes in the next frame: the dummy window is always
    // in use.
    bool done = seen(p.does);
    push(p, false);
    harness::run_frames(9);  // a step takes 8 frames
    EXPECT_TRUE(done || seen(p.does));
  }
}

TEST(KeysInPlay, KeysWithoutAnActionOnlyCountAsAReaction) {
  const press others[] = {{"A", false, SDLK_a, effect::left},
                          {"button 1", true, 1, effect::left},
                          {"button 9", true, 9, effect::left},
                          {"button 3", true, 3, effect::left},
                          {"button 5", true, 5, effect::left}};
  for (const press& p : others) {
    SCOPED_TRACE(p.name);
    to_play(false);
    push(p, true);
    harness::run_frames(1);
    EXPECT_GT(input.last_down, 0);
    push(p, false);
    harness::run_frames(9);
    EXPECT_TRUE(marker_moved(0, 0));
    EXPECT_EQ(harness::game().play_at, play_step::playing);
    EXPECT_EQ(harness::game().settings.sound_on, 1);
  }
}

TEST(KeysInPlay, SelectKeyAndButtonAnswerTheQuestion) {
  for (const press& select : {press{"key 195", false, 195, effect::ask_quit},
                              press{"button 14", true, 14, effect::ask_quit}}) {
    SCOPED_TRACE(select.name);
    to_play(false);
    harness::tap_key(SDLK_r);
    ASSERT_EQ(harness::game().play_at, play_step::ask_restart);
    push(select, true);
    harness::run_frames(1);
    EXPECT_EQ(harness::game().play_at, play_step::intro_in) << "YES starts the level again";
    push(select, false);
  }
}

// A press lasts some frames: the question it opens waits for the next press
// and does not take the held key as its answer.
TEST(KeysInPlay, AQuestionOpenedByAHeldKeyWaitsForTheNextPress) {
  // Enter, with what the next press does, in test_overlay.
  const press openers[] = {{"START", true, 8, effect::ask_quit},
                           {"R", false, SDLK_r, effect::ask_restart},
                           {"button 12", true, 12, effect::ask_restart}};
  for (const press& p : openers) {
    SCOPED_TRACE(p.name);
    to_play(false);
    push(p, true);
    harness::run_frames(4);
    push(p, false);
    harness::run_frames(2);
    EXPECT_TRUE(seen(p.does));
    EXPECT_EQ(current_scene, scene_id::play);
  }
}
