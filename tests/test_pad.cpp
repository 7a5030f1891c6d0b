// Game pads: the numbering chosen from what the game runs on, and each kind's
// buttons, D-pad and left stick reaching their actions in the main menu, in
// play and in both questions, through the real event path.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/pacing.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/play_scene.h"
#include "harness/fresh_state.h"
#include "harness/harness.h"
#include "harness/play_game.h"
#include "harness/scene_steps.h"
#include "layout_table.h"
#include "input_fixture.h"
#include "platform/input.h"
#include "platform/pad_maps.h"
#include "platform/pads.h"
#include "platform/startup.h"
#include "platform/video.h"
#include "program/scenes.h"
#include "screens/screens.h"
#include "solver/levelset.h"
#include "test_menu_helpers.h"

namespace {

// ---- Pads that come and go, where the SDL underneath tells of them ----

// sdl12-compat over SDL2, with SDL2's virtual pads (SDL 1.2 itself has
// neither virtual pads nor any word of a pad coming or going): two pads at
// start-up both drive the game; the first one unplugged with its D-pad held
// lets go of it and leaves the second working; a pad plugged in later works.
// First in the file: SDL2 under sdl12-compat passes on a virtual pad's
// controller events only in a process where SDL has not started before.
class PadsOnSdl2 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!is_sdl12_compat(*SDL_Linked_Version()))
      GTEST_SKIP() << "SDL 1.2 itself has no virtual pads and lists pads only at start-up";
    sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(sdl2, nullptr);
    // SDL2 passes on a pad's presses only to a window with the keyboard's
    // focus, which the dummy video driver never gives. (A hint set, not the
    // variable: SDL2 reads that only when its joystick part first starts.)
    sdl2_call<int (*)(const char*, const char*)>("SDL_SetHint")(background_events, "1");
    ASSERT_EQ(sdl2_call<int (*)(Uint32)>("SDL_InitSubSystem")(sdl2_init_joystick), 0);
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    attach();
    attach();
    start_platform("pads", {control::keyboard, 1, 320, 240}, false);
    ASSERT_EQ(pad_in_use, pad_kind::controller);
    ASSERT_EQ(SDL_NumJoysticks(), 2);
    input.reset(10);
  }
  void TearDown() override {
    if (!sdl2) return;
    while (!pads.empty()) detach(0);
    free_screens();
    SDL_Quit();
    sdl2_call<void (*)(Uint32)>("SDL_QuitSubSystem")(sdl2_init_joystick);
    sdl2_call<int (*)(const char*, const char*)>("SDL_SetHint")(background_events, "0");
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    pad_in_use = pad_kind::handheld;
    forget_pad_holds();
  }

  template <typename F>
  F sdl2_call(const char* name) {
    auto f = reinterpret_cast<F>(dlsym(sdl2, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  // A controller of 16 buttons and 2 axes, numbered as SDL2's controllers.
  void attach() {
    const int index = sdl2_call<int (*)(int, int, int, int)>("SDL_JoystickAttachVirtual")(
        sdl2_type_gamecontroller, 2, 16, 0);
    ASSERT_GE(index, 0);
    pads.push_back(sdl2_call<void* (*)(int)>("SDL_JoystickOpen")(index));
    ASSERT_NE(pads.back(), nullptr);
  }
  // Pad `n` in SDL2's list, which is the order of attaching.
  void detach(size_t n) {
    sdl2_call<void (*)(void*)>("SDL_JoystickClose")(pads[n]);
    sdl2_call<int (*)(int)>("SDL_JoystickDetachVirtual")(static_cast<int>(n));
    pads.erase(pads.begin() + static_cast<long>(n));
  }
  void set_button(size_t n, int button, bool down) {
    sdl2_call<int (*)(void*, int, Uint8)>("SDL_JoystickSetVirtualButton")(pads[n], button, down);
  }
  // Polls until `code` is held (or not); false after a second of frames.
  static bool reaches(int code, bool held) {
    for (int i = 0; i < 20; i++) {
      input.poll();
      if ((input.keys[code] == 1) == held) return true;
    }
    return false;
  }
  void tap(size_t n, int button, int code) {
    set_button(n, button, true);
    EXPECT_TRUE(reaches(code, true)) << "pad " << n << " button " << button;
    set_button(n, button, false);
    EXPECT_TRUE(reaches(code, false)) << "pad " << n << " button " << button;
  }

  static constexpr const char* background_events = "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS";
  static constexpr Uint32 sdl2_init_joystick = 0x200;
  static constexpr int sdl2_type_gamecontroller = 1;
  static constexpr int dpad_up = 11, dpad_down = 12, dpad_left = 13, dpad_right = 14;
  void* sdl2 = nullptr;
  std::vector<void*> pads;
};

TEST_F(PadsOnSdl2, EveryPadDrivesAndOneUnpluggedLetsGo) {
  tap(0, dpad_up, act_up);
  tap(1, dpad_left, act_left);
  set_button(0, dpad_right, true);
  ASSERT_TRUE(reaches(act_right, true));
  detach(0);
  EXPECT_TRUE(reaches(act_right, false)) << "the unplugged pad's D-pad stayed held";
  tap(0, dpad_down, act_down);  // the second pad, first in SDL2's list now
  attach();
  tap(1, dpad_left, act_left);  // plugged in while the game runs
  tap(0, dpad_up, act_up);
}

// ---- Which numbering ----

TEST(PadKind, ChosenFromTheProfileAndTheSdlUnderneath) {
  const SDL_version classic{1, 2, 15}, compat{1, 2, 60}, first_compat{1, 2, 50};
  const struct {
    const char* name;
    int controls;
    SDL_version linked;
    bool browser, controller_numbers;
    pad_kind kind;
  } cases[] = {
      {"handheld profile on SDL 1.2", control::gamepad, classic, false, false, pad_kind::handheld},
      {"handheld profile on sdl12-compat, raw", control::gamepad, compat, false, false, pad_kind::handheld},
      {"handheld profile on sdl12-compat, controller numbers asked", control::gamepad, compat, false,
       true, pad_kind::handheld_controller},
      {"handheld profile on SDL 1.2, variable set", control::gamepad, classic, false, true,
       pad_kind::handheld},
      {"handheld profile in a browser", control::gamepad, classic, true, false, pad_kind::handheld},
      {"desktop on SDL 1.2", control::keyboard, classic, false, false, pad_kind::classic},
      {"variable set on SDL 1.2", control::keyboard, classic, false, true, pad_kind::classic},
      {"desktop on sdl12-compat", control::keyboard, compat, false, true, pad_kind::controller},
      {"sdl12-compat 1.2.50", control::shape_buttons, first_compat, false, true, pad_kind::controller},
      {"sdl12-compat, player chose raw", control::keyboard, compat, false, false, pad_kind::classic},
      {"desktop in a browser", control::keyboard, classic, true, false, pad_kind::browser},
      {"touch in a browser", control::pointer, classic, true, false, pad_kind::browser},
  };
  for (const auto& c : cases)
    EXPECT_EQ(choose_pad_kind(c.controls, c.linked, c.browser, c.controller_numbers), c.kind)
        << c.name;
}

// Start-up asks sdl12-compat for game-controller numbers, keeps the player's
// own setting, and leaves the handheld's numbers alone. On SDL 1.2 itself the
// variable means nothing and is not set.
TEST(PadKind, StartUpAsksSdl12CompatForControllerNumbers) {
  const char* variable = "SDL12COMPAT_USE_GAME_CONTROLLERS";
  const bool compat = is_sdl12_compat(*SDL_Linked_Version());
  const struct {
    int controls;
    const char* player;  // nullptr: unset
    const char* after;
    pad_kind kind;
  } cases[] = {
      {control::keyboard, nullptr, compat ? "1" : nullptr, compat ? pad_kind::controller : pad_kind::classic},
      {control::keyboard, "0", "0", pad_kind::classic},
      {control::shape_buttons, "1", "1", compat ? pad_kind::controller : pad_kind::classic},
      {control::gamepad, nullptr, nullptr, pad_kind::handheld},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controls);
    SCOPED_TRACE(c.player ? c.player : "unset");
    if (c.player)
      setenv(variable, c.player, 1);
    else
      unsetenv(variable);
    pick_pad_kind(c.controls);
    const char* after = getenv(variable);
    EXPECT_EQ(std::string(after ? after : "unset"), c.after ? c.after : "unset");
    EXPECT_EQ(pad_in_use, c.kind);
  }
  // A later handheld start in the same process is not asked by the variable
  // an earlier start set for itself.
  unsetenv(variable);
  pick_pad_kind(control::keyboard);
  pick_pad_kind(control::gamepad);
  EXPECT_EQ(pad_in_use, pad_kind::handheld);
  EXPECT_EQ(getenv(variable), nullptr);
  unsetenv(variable);
}

// The handheld profile on a firmware's SDL2 (a port asks sdl12-compat for
// game-controller numbers): each button does what the handheld's help
// page says the button with its label does; the stick presses set the
// volume.
TEST(PadKind, HandheldProfileReadsControllerNumbersByTheirLabels) {
  const struct {
    const char* label;
    int button, code;
  } cases[] = {
      {"A", 0, act_restart},    {"B", 1, act_sound},       {"X", 2, act_select},
      {"Y", 3, act_undo},       {"START", 6, act_choose},  {"L", 9, act_redo},
      {"R", 10, act_hint},      {"up", 11, act_up},        {"down", 12, act_down},
      {"left", 13, act_left},   {"right", 14, act_right},  {"L3", 7, act_vol_down},
      {"R3", 8, act_vol_up},
  };
  pad_in_use = pad_kind::handheld_controller;
  forget_pad_holds();
  pad_change out[2];
  for (const auto& c : cases) {
    SDL_Event e = {};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.button = static_cast<Uint8>(c.button);
    ASSERT_EQ(pad_changes(e, out), 1) << c.label;
    EXPECT_EQ(out[0].code, c.code) << c.label;
  }
  // BACK has no handheld label: it redoes too, and must not land on a
  // handheld number (4 is the handheld's D-pad down).
  SDL_Event back = {};
  back.type = SDL_JOYBUTTONDOWN;
  back.jbutton.button = 4;
  ASSERT_EQ(pad_changes(back, out), 1);
  EXPECT_EQ(out[0].code, act_redo);
  // The stick walks as on the other controller kinds.
  SDL_Event stick = {};
  stick.type = SDL_JOYAXISMOTION;
  stick.jaxis.axis = 0;
  stick.jaxis.value = -32768;
  ASSERT_EQ(pad_changes(stick, out), 1);
  EXPECT_EQ(out[0].code, act_left);
  forget_pad_holds();
  pad_in_use = pad_kind::handheld;
}

// sdl12-compat opens game controllers but leaves SDL2's game-controller part
// stopped, and only that part turns their buttons into events; the game
// starts it whenever it reads controller numbers. (On SDL 1.2 itself there
// is no such part to start.)
TEST(PadKind, ControllerNumbersStartSdl2sControllerEvents) {
  const char* variable = "SDL12COMPAT_USE_GAME_CONTROLLERS";
  const bool compat = is_sdl12_compat(*SDL_Linked_Version());
  unsetenv(variable);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  pick_pad_kind(control::gamepad);
  EXPECT_FALSE(start_controller_events()) << "the handheld's own numbers need no controllers";
  pick_pad_kind(control::keyboard);
  EXPECT_EQ(start_controller_events(), compat);
  if (compat) {
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(sdl2, nullptr);
    auto was_init = reinterpret_cast<Uint32 (*)(Uint32)>(dlsym(sdl2, "SDL_WasInit"));
    ASSERT_NE(was_init, nullptr);
    EXPECT_NE(was_init(0x2000), 0u) << "SDL2's game controllers were not started";
    dlclose(sdl2);
  }
  SDL_Quit();
  unsetenv(variable);
  pad_in_use = pad_kind::handheld;
}

// ---- Events ----

struct pad_input {
  enum { none, button, hat, axis } type;
  int number;
  int value;  // the hat's position or the axis's value while pushed
};

void push(const pad_input& in, bool down) {
  SDL_Event e = {};
  switch (in.type) {
    case pad_input::none: return;
    case pad_input::button:
      harness::push_joy_button(in.number, down);
      return;
    case pad_input::hat:
      e.type = SDL_JOYHATMOTION;
      e.jhat.hat = static_cast<Uint8>(in.number);
      e.jhat.value = static_cast<Uint8>(down ? in.value : SDL_HAT_CENTERED);
      break;
    case pad_input::axis:
      e.type = SDL_JOYAXISMOTION;
      e.jaxis.axis = static_cast<Uint8>(in.number);
      e.jaxis.value = static_cast<Sint16>(down ? in.value : 0);
      break;
  }
  SDL_PushEvent(&e);
}

void push_axis(int axis, int value) { push({pad_input::axis, axis, value}, true); }

void tap(const pad_input& in) {
  push(in, true);
  harness::run_frames(1);
  push(in, false);
  harness::run_frames(1);
}

pad_input button(int n) { return {pad_input::button, n, 0}; }
pad_input hat(int value) { return {pad_input::hat, 0, value}; }

const pad_input stick_left{pad_input::axis, 0, -32768}, stick_right{pad_input::axis, 0, 32767},
    stick_up{pad_input::axis, 1, -32768}, stick_down{pad_input::axis, 1, 32767};

// One pad kind's controls, as a player would name them.
struct pad_layout {
  pad_kind kind;
  pad_input up, down, left, right;  // the D-pad
  pad_input a, b, x, y, start, back, shoulder;
  pad_input more_left;  // a second D-pad for the same kind (wireless pads), if any
};

const pad_layout layouts[] = {
    {pad_kind::classic, hat(SDL_HAT_UP), hat(SDL_HAT_DOWN), hat(SDL_HAT_LEFT), hat(SDL_HAT_RIGHT),
     button(0), button(1), button(2), button(3), button(7), button(6), button(4), button(11)},
    {pad_kind::controller, button(11), button(12), button(13), button(14), button(0), button(1),
     button(2), button(3), button(6), button(4), button(10), {}},
    {pad_kind::browser, button(12), button(13), button(14), button(15), button(0), button(1),
     button(2), button(3), button(9), button(8), button(5), {}},
};

void PrintTo(const pad_layout& layout, std::ostream* os) { *os << pad_kind_name(layout.kind); }

std::string kind_name(const ::testing::TestParamInfo<pad_layout>& info) {
  return pad_kind_name(info.param.kind);
}

// ---- In play and in both questions ----

// The start in a ring of cells: a step in any direction is allowed, and after
// it play goes on.
const std::string ring = harness::level_bytes({"111", "1S1", "111", "", "", "", "", "", "", "G"});
constexpr int start_x = 1, start_y = 1;

class PadInPlay : public ::testing::TestWithParam<pad_layout> {
 protected:
  // Level 1 in play with the marker on its start, the pad's kind in use.
  void to_play() {
    harness::reset_game();
    harness::play_options quick;
    quick.fade_off = 1;
    harness::start_play_game({4, 1, 320, 240}, {ring}, quick);
    pad_in_use = GetParam().kind;
    forget_pad_holds();
    harness::play().number = 1;
    enter_scene(harness::game(), scene_id::play);
    ASSERT_GE(harness::run_until([] { return harness::at(play_step::playing); }, 200), 0);
  }
  static bool at_start() {
    const cell_pos at = harness::play().marker();
    return at.x == start_x && at.y == start_y;
  }
  static void settle() { harness::run_frames(9); }  // a step takes 8 frames
};

TEST_P(PadInPlay, DpadAndStickWalkOneStepPerPush) {
  const pad_layout& p = GetParam();
  const struct {
    const char* name;
    pad_input in;
    int dx, dy;
  } walks[] = {
      {"D-pad up", p.up, 0, -1},         {"D-pad down", p.down, 0, 1},
      {"D-pad left", p.left, -1, 0},     {"D-pad right", p.right, 1, 0},
      {"stick up", stick_up, 0, -1},     {"stick down", stick_down, 0, 1},
      {"stick left", stick_left, -1, 0}, {"stick right", stick_right, 1, 0},
      {"wireless D-pad", p.more_left, -1, 0},
  };
  for (const auto& w : walks) {
    if (w.in.type == pad_input::none) continue;
    SCOPED_TRACE(w.name);
    to_play();
    push(w.in, true);
    harness::run_frames(1);
    push(w.in, false);
    settle();
    EXPECT_EQ(harness::play().marker().x, start_x + w.dx);
    EXPECT_EQ(harness::play().marker().y, start_y + w.dy);
    EXPECT_EQ(harness::play().history.steps(), 1) << "one step per push";
  }
}

TEST_P(PadInPlay, ButtonsUndoSwitchSoundAndAsk) {
  const pad_layout& p = GetParam();
  for (const pad_input& undo_button : {p.x, p.y}) {
    to_play();
    tap(p.right);
    settle();
    ASSERT_EQ(harness::play().history.steps(), 1);
    tap(undo_button);
    EXPECT_EQ(harness::play().history.steps(), 0);
    EXPECT_TRUE(at_start());
  }
  to_play();
  tap(p.shoulder);
  EXPECT_EQ(harness::game().settings.sound_on, 0);
  tap(p.shoulder);
  EXPECT_EQ(harness::game().settings.sound_on, 1);
  // A and B have nothing to do in play.
  tap(p.a);
  tap(p.b);
  settle();
  EXPECT_EQ(harness::game().play_at, play_step::playing);
  EXPECT_TRUE(at_start());
  tap(p.start);
  EXPECT_EQ(harness::game().play_at, play_step::ask_quit);
  to_play();
  tap(p.back);
  EXPECT_EQ(harness::game().play_at, play_step::ask_restart);
}

TEST_P(PadInPlay, BAnswersNoAndAYesInBothQuestions) {
  const pad_layout& p = GetParam();
  // Restart: B returns to play with the step kept, A starts the level again.
  to_play();
  tap(p.right);
  settle();
  tap(p.back);
  ASSERT_EQ(harness::game().play_at, play_step::ask_restart);
  tap(p.b);
  EXPECT_EQ(harness::game().play_at, play_step::playing);
  EXPECT_EQ(harness::play().history.steps(), 1);
  tap(p.back);
  ASSERT_EQ(harness::game().play_at, play_step::ask_restart);
  tap(p.a);
  EXPECT_TRUE(harness::game().play_at == play_step::intro_in ||
              harness::game().play_at == play_step::intro_wait)
      << "YES starts the level again";
  // Save & quit: B answers NO even with NO not lit; A takes the lit YES.
  to_play();
  tap(p.start);
  ASSERT_EQ(harness::game().play_at, play_step::ask_quit);
  tap(p.b);
  EXPECT_EQ(harness::game().play_at, play_step::playing);
  tap(p.start);
  ASSERT_EQ(harness::game().play_at, play_step::ask_quit);
  tap(p.a);
  EXPECT_EQ(current_scene, scene_id::title);
}

INSTANTIATE_TEST_SUITE_P(Pads, PadInPlay, ::testing::ValuesIn(layouts), kind_name);

// ---- In the main menu ----

class PadInMenu : public ::testing::TestWithParam<pad_layout> {};

TEST_P(PadInMenu, DpadAndStickMoveAChooseStartChoosesAndBAnswersNo) {
  const pad_layout& p = GetParam();
  menu_test::start({.cont = "37", .device = {4, 1, 320, 240}});
  pad_in_use = p.kind;
  forget_pad_holds();
  ASSERT_TRUE(menu_test::menu_live());
  tap(p.down);
  tap(stick_down);
  EXPECT_EQ(harness::game().title.menu_pos, 2);
  tap(p.up);
  tap(stick_down);
  tap(stick_down);
  EXPECT_EQ(harness::game().title.menu_pos, 3);
  tap(p.a);
  EXPECT_EQ(current_scene, scene_id::options);
  // New game over a saved level asks first; B answers NO.
  enter_scene(harness::game(), scene_id::title);
  ASSERT_TRUE(menu_test::menu_live());
  tap(p.start);
  ASSERT_TRUE(menu_test::reach(title_step::question, 2));
  tap(p.b);
  EXPECT_EQ(current_scene, scene_id::title);
  ASSERT_TRUE(menu_test::menu_live());
  EXPECT_EQ(harness::play().number, 37);
}

INSTANTIATE_TEST_SUITE_P(Pads, PadInMenu, ::testing::ValuesIn(layouts), kind_name);

// ---- The stick and the hat, event by event ----

class PadEvents : public input_fixture {
 protected:
  void SetUp() override {
    input_fixture::SetUp();
    pad_in_use = pad_kind::classic;
    forget_pad_holds();
  }
  void TearDown() override {
    pad_in_use = pad_kind::handheld;
    input_fixture::TearDown();
  }
};

TEST_F(PadEvents, StickDeadZoneAndMovesThatChangeNothingTakeNoFrame) {
  for (int v : {3000, -3000, 9000, 16000, -16000}) push_axis(0, v);  // inside the dead zone
  push_axis(3, 32767);                                              // the right stick: unused
  push_axis(0, 20000);
  input.poll();  // all of it in one frame
  EXPECT_EQ(input.pressed(act_right), 1);
  EXPECT_EQ(input.last_down, act_right);
  input.debounce();
  // Easing back towards the middle is still the push; the lockout runs on.
  push_axis(0, 12000);
  input.poll();
  EXPECT_EQ(input.lockout, 9);
  // Held: it repeats when the lockout runs out, as a held key does.
  for (int i = 0; i < 9; i++) input.poll();
  EXPECT_EQ(input.pressed(act_right), 1);
  input.debounce();
  // Straight across: right is released (ending the lockout), left is pressed.
  push_axis(0, -32768);
  input.poll();
  EXPECT_EQ(input.pressed(act_right), 0);
  EXPECT_EQ(input.pressed(act_left), 1);
  push_axis(0, -5000);
  input.poll();
  EXPECT_EQ(input.pressed(act_left), 0);
}

TEST_F(PadEvents, HatDiagonalsAndOtherHatsHoldNoDirection) {
  push(hat(SDL_HAT_UP), true);
  input.poll();
  EXPECT_EQ(input.pressed(act_up), 1);
  push(hat(SDL_HAT_RIGHTUP), true);  // rolling over to the right: up ends first
  input.poll();
  EXPECT_EQ(input.pressed(act_up), 0);
  EXPECT_EQ(input.pressed(act_right), 0);
  push(hat(SDL_HAT_RIGHT), true);
  input.poll();
  EXPECT_EQ(input.pressed(act_right), 1);
  SDL_Event second = {};
  second.type = SDL_JOYHATMOTION;
  second.jhat.hat = 1;
  second.jhat.value = SDL_HAT_LEFT;
  SDL_PushEvent(&second);
  input.poll();
  EXPECT_EQ(input.pressed(act_left), 0);
  EXPECT_EQ(input.pressed(act_right), 1);
}

SDL_Event pad_event(int pad, Uint8 type, int number, int value) {
  SDL_Event e = {};
  e.type = type;
  switch (type) {
    case SDL_JOYAXISMOTION:
      e.jaxis = {type, static_cast<Uint8>(pad), static_cast<Uint8>(number), static_cast<Sint16>(value)};
      break;
    case SDL_JOYHATMOTION:
      e.jhat = {type, static_cast<Uint8>(pad), static_cast<Uint8>(number), static_cast<Uint8>(value)};
      break;
    default:
      e.jbutton = {type, static_cast<Uint8>(pad), static_cast<Uint8>(number),
                   static_cast<Uint8>(type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED)};
      break;
  }
  return e;
}

void push_from(int pad, Uint8 type, int number, int value = 0) {
  SDL_Event e = pad_event(pad, type, number, value);
  SDL_PushEvent(&e);
}

// Two pads in a player's hands: what one lets go of or moves does not end
// what the other holds, on the stick and on the hat.
TEST_F(PadEvents, EachPadHoldsItsOwnDirections) {
  const struct {
    const char* name;
    Uint8 type;
    int number, left, right, centre;
  } controls[] = {
      {"stick", SDL_JOYAXISMOTION, 0, -32768, 32767, 0},
      {"hat", SDL_JOYHATMOTION, 0, SDL_HAT_LEFT, SDL_HAT_RIGHT, SDL_HAT_CENTERED},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    input.reset(10);
    forget_pad_holds();
    push_from(0, c.type, c.number, c.left);
    poll();
    ASSERT_EQ(input.keys[act_left], 1);
    push_from(1, c.type, c.number, c.right);  // the other pad pushed the other way
    push_from(1, c.type, c.number, c.centre);
    poll(2);
    EXPECT_EQ(input.keys[act_left], 1) << "the first pad still holds left";
    EXPECT_EQ(input.keys[act_right], 0);
    push_from(0, c.type, c.number, c.centre);
    poll();
    EXPECT_EQ(input.keys[act_left], 0);
  }
}

// A pad that goes away lets go of its buttons and directions at the next
// poll, with no event of its own; what another pad holds stays held.
TEST_F(PadEvents, APadThatGoesAwayReleasesWhatItHeld) {
  push_from(0, SDL_JOYHATMOTION, 0, SDL_HAT_UP);
  push_from(0, SDL_JOYBUTTONDOWN, 0);  // A
  push_from(0, SDL_JOYAXISMOTION, 0, -32768);
  push_from(0, SDL_JOYBUTTONDOWN, 5);  // RB, let go of again
  push_from(0, SDL_JOYBUTTONUP, 5);
  push_from(1, SDL_JOYBUTTONDOWN, 2);  // X on the other pad
  poll(6);
  for (int code : {act_up, act_accept, act_left, act_undo}) ASSERT_EQ(input.keys[code], 1) << code;
  input.debounce();
  let_go_of_pad(0);
  poll();
  for (int code : {act_up, act_accept, act_left}) EXPECT_EQ(input.keys[code], 0) << code;
  EXPECT_EQ(input.lockout, 0) << "a release ends the lockout";
  EXPECT_EQ(input.keys[act_undo], 1) << "the other pad's X";
  // Gone is gone: nothing is released twice, and the slot starts empty.
  input.keys[act_left] = 1;
  let_go_of_pad(0);
  poll();
  EXPECT_EQ(input.keys[act_left], 1);
  forget_pad_holds();
}

// ---- Level 1 by pad, with the numbers start-up chose ----

bool ready_to_step() { return harness::at(play_step::playing) && harness::play().step.dir == 0; }

TEST(PadPlaysLevelOne, WithTheNumbersStartUpChose) {
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  harness::make_game_dir(harness::dist_media("desktop"));
  harness::start_game();
  const pad_layout* layout = nullptr;
  for (const auto& l : layouts)
    if (l.kind == pad_in_use) layout = &l;
  ASSERT_NE(layout, nullptr) << pad_kind_name(pad_in_use);
  // The sdl12-compat stage says where it runs, so that it cannot pass on SDL 1.2.
  if (getenv("TESS_EXPECT_SDL12_COMPAT")) ASSERT_TRUE(is_sdl12_compat(*SDL_Linked_Version()));
  if (is_sdl12_compat(*SDL_Linked_Version())) EXPECT_EQ(pad_in_use, pad_kind::controller);
  std::vector<level_record> set;
  std::string error;
  ASSERT_TRUE(read_level_set(level_set_path(), &set, &error)) << error;
  const std::map<char, pad_input> steps = {
      {'R', layout->right}, {'L', layout->left}, {'D', layout->down}, {'U', layout->up}};
  ASSERT_GE(harness::run_until([] { return harness::at(title_step::menu); }, 200), 0);
  tap(layout->a);  // New game
  ASSERT_GE(harness::run_until([] { return harness::at(play_step::intro_wait); }, 100), 0);
  tap(layout->a);  // past the level number
  for (char c : set[0].solution) {
    ASSERT_GE(harness::run_until(ready_to_step, 100), 0);
    tap(steps.at(c));
  }
  EXPECT_GE(harness::run_until(
                [] { return harness::play().number == 2 && harness::at(play_step::intro_in); }, 20),
            0)
      << "level 1 was not completed";
}

}  // namespace
