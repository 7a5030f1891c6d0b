// The pad tables, the choice of table and the stick's and hat's presses.
#include "platform/pad_maps.h"

#include <bitset>
#include <cstdlib>
#include <vector>

#include "layout_table.h"
#include "platform/actions.h"
#include "platform/video.h"

pad_kind pad_in_use = pad_kind::handheld;

namespace {
constexpr const char* controller_variable = "SDL12COMPAT_USE_GAME_CONTROLLERS";

struct button_pair {
  int button, code;
};

// The handheld's own buttons: D-pad 0 (up), 2 (left), 4 (down), 6 (right),
// START 8, A 12, B 13, X 14, Y 15, the volume keys 16 and 17; its shoulders L
// (10) and R (11) redo and ask for a hint.
constexpr button_pair handheld_buttons[] = {
    {2, act_left},    {6, act_right},   {4, act_down},  {0, act_up},     {8, act_choose},
    {12, act_restart}, {13, act_sound}, {14, act_select}, {15, act_undo},
    {16, act_vol_up}, {17, act_vol_down}, {10, act_redo}, {11, act_hint},
};

// A 0, B 1, X 2, Y 3, LB 4, RB 5, Back 6, Start 7 (Guide 8 unused), the stick
// presses 9 (redo) and 10 (hint); 11-14 the D-pad of wireless pads that send it as
// buttons (left, right, up, down). The wired D-pad is hat 0.
constexpr button_pair classic_buttons[] = {
    {0, act_accept}, {1, act_back},    {2, act_undo},  {3, act_undo},   {4, act_sound},
    {5, act_sound},  {6, act_restart}, {7, act_choose},  {11, act_left},  {12, act_right},
    {13, act_up},    {14, act_down},  {9, act_redo},    {10, act_hint},
};

// SDL2's game-controller buttons: A 0, B 1, X 2, Y 3, Back 4, (Guide 5),
// Start 6, stick presses 7 (redo) and 8 (hint), LB 9, RB 10, D-pad up 11, down 12,
// left 13, right 14.
constexpr button_pair controller_buttons[] = {
    {0, act_accept},  {1, act_back},   {2, act_undo},  {3, act_undo},    {4, act_restart},
    {6, act_choose},    {9, act_sound},  {10, act_sound}, {11, act_up},    {12, act_down},
    {13, act_left},   {14, act_right},  {7, act_redo},   {8, act_hint},
};

// The same numbers on the handheld profile: each button does what the
// handheld's help page names for its label (A restarts, B switches the
// sound, X and Y undo, START saves and quits, L redoes, R asks for a hint).
// The handheld's volume keys have no label on a controller: the stick
// presses (left down, right up) set the volume, and BACK redoes as well.
constexpr button_pair handheld_controller_buttons[] = {
    {0, act_restart}, {1, act_sound},  {2, act_select},  {3, act_undo},      {6, act_choose},
    {9, act_redo},    {10, act_hint},  {11, act_up},     {12, act_down},     {13, act_left},
    {14, act_right},  {4, act_redo},   {7, act_vol_down}, {8, act_vol_up},
};

// The Gamepad API's standard mapping: 0 bottom, 1 right, 2 left, 3 top face
// button, 4 and 5 the bumpers, 6 and 7 the triggers (redo, hint), 8 back,
// 9 start, (10 and 11 the stick presses), 12-15 D-pad up, down, left, right,
// (16 home).
constexpr button_pair browser_buttons[] = {
    {0, act_accept},  {1, act_back},   {2, act_undo},   {3, act_undo},  {4, act_sound},
    {5, act_sound},   {8, act_restart}, {9, act_choose},  {12, act_up},   {13, act_down},
    {14, act_left},   {15, act_right}, {6, act_redo},    {7, act_hint},
};

// Every kind but the handheld's walks with axes 0 (left stick across) and
// 1 (down the stick, negative up). A push counts from half way out; it ends
// when the stick is back within a quarter, so a stick resting near the edge
// of its dead zone does not flicker.
constexpr int stick_x = 0, stick_y = 1;
constexpr int push_at = 16384, release_below = 8192;

// What one pad holds now: the direction of each stick axis and of the hat
// (0 = none) and its buttons down.
struct pad_hold {
  int x = 0, y = 0, hat = 0;
  std::bitset<256> buttons;
};
pad_hold holds[max_pads];
std::vector<pad_change> releases;  // queued by let_go_of_pad

pad_hold& hold_of(Uint8 which) { return holds[which < max_pads ? which : max_pads - 1]; }

template <size_t N>
int lookup(const button_pair (&table)[N], int button) {
  for (const auto& p : table)
    if (p.button == button) return p.code;
  return button;
}

int button_code(int button) {
  switch (pad_in_use) {
    case pad_kind::handheld: return lookup(handheld_buttons, button);
    case pad_kind::classic: return lookup(classic_buttons, button);
    case pad_kind::controller: return lookup(controller_buttons, button);
    case pad_kind::handheld_controller: return lookup(handheld_controller_buttons, button);
    case pad_kind::browser: return lookup(browser_buttons, button);
  }
  return button;
}

// The direction an axis value holds, given the one it held before.
int stick_direction(int value, int held, int negative, int positive) {
  if (held == negative && value < -release_below) return held;
  if (held == positive && value > release_below) return held;
  if (value <= -push_at) return negative;
  if (value >= push_at) return positive;
  return 0;
}

// A diagonal holds no direction: a step is along one axis.
int hat_direction(Uint8 value) {
  switch (value) {
    case SDL_HAT_UP: return act_up;
    case SDL_HAT_DOWN: return act_down;
    case SDL_HAT_LEFT: return act_left;
    case SDL_HAT_RIGHT: return act_right;
    default: return 0;
  }
}

// Moves `held` to `now`, writing the release of the old direction and the
// press of the new one.
int change_direction(int& held, int now, pad_change (&out)[2]) {
  int n = 0;
  if (now == held) return 0;
  if (held) out[n++] = {held, false};
  if (now) out[n++] = {now, true};
  held = now;
  return n;
}
}  // namespace

pad_kind choose_pad_kind(int controls, const SDL_version& linked, bool in_browser,
                         bool controller_numbers) {
  const bool controller = !in_browser && is_sdl12_compat(linked) && controller_numbers;
  if (controls == control::gamepad)
    return controller ? pad_kind::handheld_controller : pad_kind::handheld;
  if (in_browser) return pad_kind::browser;
  if (controller) return pad_kind::controller;
  return pad_kind::classic;
}

void pick_pad_kind(int controls) {
  const SDL_version linked = *SDL_Linked_Version();
#ifdef __EMSCRIPTEN__
  const bool in_browser = true;
#else
  const bool in_browser = false;
#endif
  // sdl12-compat reads the variable when SDL starts, as a number. Only a
  // variable the player (or a port's launcher) set asks the handheld profile
  // for controller numbers, never one the game set for another profile.
  static bool set_by_game = false;
  if (!in_browser && is_sdl12_compat(linked)) {
    if (controls != control::gamepad && !getenv(controller_variable)) {
      setenv(controller_variable, "1", 1);
      set_by_game = true;
    } else if (controls == control::gamepad && set_by_game) {
      unsetenv(controller_variable);
      set_by_game = false;
    }
  }
  const char* numbers = getenv(controller_variable);
  pad_in_use = choose_pad_kind(controls, linked, in_browser, numbers && atoi(numbers) != 0);
  forget_pad_holds();
}

const char* pad_kind_name(pad_kind kind) {
  switch (kind) {
    case pad_kind::handheld: return "handheld";
    case pad_kind::classic: return "classic";
    case pad_kind::controller: return "controller";
    case pad_kind::handheld_controller: return "handheld-controller";
    case pad_kind::browser: return "browser";
  }
  return "?";
}

bool is_pad_event(const SDL_Event& e) {
  return e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP ||
         e.type == SDL_JOYHATMOTION || e.type == SDL_JOYAXISMOTION;
}

int pad_changes(const SDL_Event& e, pad_change (&out)[2]) {
  switch (e.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      hold_of(e.jbutton.which).buttons[e.jbutton.button] = e.type == SDL_JOYBUTTONDOWN;
      out[0] = {button_code(e.jbutton.button), e.type == SDL_JOYBUTTONDOWN};
      return 1;
    case SDL_JOYHATMOTION:
      if (pad_in_use != pad_kind::classic || e.jhat.hat != 0) return 0;
      return change_direction(hold_of(e.jhat.which).hat, hat_direction(e.jhat.value), out);
    case SDL_JOYAXISMOTION: {
      if (pad_in_use == pad_kind::handheld) return 0;
      pad_hold& h = hold_of(e.jaxis.which);
      if (e.jaxis.axis == stick_x)
        return change_direction(h.x, stick_direction(e.jaxis.value, h.x, act_left, act_right), out);
      if (e.jaxis.axis == stick_y)
        return change_direction(h.y, stick_direction(e.jaxis.value, h.y, act_up, act_down), out);
      return 0;
    }
    default:
      return 0;
  }
}

void let_go_of_pad(int pad) {
  if (pad < 0) return;
  pad_hold& h = holds[pad < max_pads ? pad : max_pads - 1];
  for (size_t b = 0; b < h.buttons.size(); b++)
    if (h.buttons[b]) releases.push_back({button_code(static_cast<int>(b)), false});
  for (int direction : {h.x, h.y, h.hat})
    if (direction) releases.push_back({direction, false});
  h = pad_hold();
}

bool next_pad_release(pad_change* out) {
  if (releases.empty()) return false;
  *out = releases.front();
  releases.erase(releases.begin());
  return true;
}

void forget_pad_holds() {
  for (auto& h : holds) h = pad_hold();
  releases.clear();
}
