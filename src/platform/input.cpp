// The input state machine: one event per poll, lockout with auto-repeat.
#include "platform/input.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/pad_maps.h"

input_state input;
char number_text[20];

namespace {
struct code_pair {
  int from, to;
};

// Keyboard: the arrow keys come both as SDL 1.2 symbols and as the codes of
// the handheld's own key table.
constexpr code_pair key_table[] = {
    {37, act_left},   {39, act_right},  {40, act_down},   {38, act_up},
    {SDLK_LEFT, act_left}, {SDLK_RIGHT, act_right}, {SDLK_DOWN, act_down}, {SDLK_UP, act_up},
    {13, act_choose},   {193, act_restart}, {194, act_sound}, {195, act_select},
    {196, act_undo},
};

// The handheld's own buttons; its shoulders L (10) and R (11) redo and ask for a hint.
constexpr code_pair button_table[] = {
    {2, act_left},    {6, act_right},   {4, act_down},  {0, act_up},     {8, act_choose},
    {12, act_restart}, {13, act_sound}, {14, act_select}, {15, act_undo},
    {16, act_vol_up}, {17, act_vol_down}, {10, act_redo}, {11, act_hint},
};

template <size_t N>
int lookup(const code_pair (&table)[N], int code) {
  for (const auto& p : table)
    if (p.from == code) return p.to;
  return code;
}

// Codes index keys[1000]; anything else is dropped.
bool valid_code(int code) { return code >= 0 && code < 1000; }

// The wheel comes as presses of buttons 4 and 5, sideways scrolling as 6 and
// 7 (the X server's numbers, which SDL 1.2 passes on although its header
// names 6 and 7 X1 and X2); scrolling is not a click.
constexpr Uint8 wheel_left = 6, wheel_right = 7;
bool is_wheel(Uint8 button) {
  return button == SDL_BUTTON_WHEELUP || button == SDL_BUTTON_WHEELDOWN ||
         button == wheel_left || button == wheel_right;
}
}  // namespace

int key_action(int sym) { return lookup(key_table, sym); }
int button_action(int button) { return lookup(button_table, button); }

void input_state::poll() {
  if (lockout > 0) lockout--;
  if (lockout == 0 && held == 1) {
    click_x = press_x;
    click_y = press_y;
    debounce();
  }
  SDL_Event e;
  pad_change pad[2];
  int pad_count = 0;
  // A pad's stick sends a stream of small moves; those that press or release
  // nothing do not take the frame's event.
  do {
    if (!SDL_PollEvent(&e)) return;
    pad_count = is_pad_event(e) ? pad_changes(e, pad) : -1;
  } while (pad_count == 0);
  for (int i = 0; i < pad_count; i++) {
    if (pad[i].down) {
      press(pad[i].code);
    } else {
      release(pad[i].code);
    }
  }
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (lockout == 0 && !is_wheel(e.button.button)) {
        press_x = click_x = e.button.x;
        press_y = click_y = e.button.y;
        held = 1;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (is_wheel(e.button.button)) break;
      lockout = click_x = click_y = press_x = press_y = 0;
      held = 0;
      break;
    case SDL_KEYDOWN:
      press(key_action(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      release(key_action(e.key.keysym.sym));
      break;
    case SDL_ACTIVEEVENT:
      if (e.active.state & SDL_APPINPUTFOCUS) keyboard_focus = e.active.gain != 0;
      break;
    default:
      break;  // pads above; motion and quit requests are dropped
  }
}

void input_state::press(int code) {
  if (lockout == 0 && valid_code(code)) {
    keys[code] = 1;
    last_down = code;
  }
}

void input_state::release(int code) {
  if (valid_code(code)) keys[code] = 0;
  lockout = 0;
}

int input_state::pressed(int code) const {
  if (lockout > 0 || !valid_code(code)) return 0;
  return keys[code];
}

int input_state::pressed_byte(int code) const { return pressed(code % 256); }

void input_state::debounce() { lockout = lockout_frames; }

void input_state::clear_keys() {
  memset(keys, 0, sizeof keys);
  last_down = 0;
}

void input_state::clear_pointer() {
  held = 0;
  click_x = click_y = press_x = press_y = 0;
}

void input_state::reset(int lockout_length) {
  memset(keys, 0, sizeof keys);
  lockout_frames = lockout_length;
  click_x = click_y = 0;
  held = 0;
  last_down = 0;
  lockout = 0;
}

bool inside(int px, int py, int x, int y, int w, int h) {
  return x < px && px < x + w && y < py && py < y + h;
}

const char* int_to_text(int value) {
  snprintf(number_text, sizeof number_text, "%d", value);
  return number_text;
}
