// Keys, joystick buttons and the pointer turned into small action codes that
// scenes poll once per frame, with a short lockout after each handled press.
#pragma once

enum action_code {
  act_left = 501,
  act_right = 502,
  act_down = 503,
  act_up = 504,
  act_choose = 505,  // Enter or START: chooses in menus, asks to save & quit in play
  act_restart = 506,
  act_sound = 507,
  act_select = 508,
  act_undo = 509,
  act_vol_up = 515,
  act_vol_down = 516,
  act_redo = 517,
  act_hint = 518,
};

class input_state {
 public:
  unsigned char keys[1000];  // down flag per action code or raw key/button code
  int press_x, press_y;      // pointer position of the last recorded press
  int click_x, click_y;      // current click; (0, 0) = none
  unsigned char held;        // 1 while the pointer button is down
  int last_down;             // last recorded key or button code; 0 after a clear
  int lockout;               // frames left during which presses are ignored
  int lockout_frames;        // length of a lockout, frames
  // False from a window event that took the keyboard away until one gives it
  // back; no reset changes it.
  bool keyboard_focus = true;

  void poll();  // takes at most one pending SDL event; both wheels are ignored
  int pressed(int code) const;
  int pressed_byte(int code) const;  // code taken modulo 256
  void debounce();
  void clear_keys();
  void clear_pointer();
  // Clears keys, click and lockout; later lockouts last `lockout_length` frames.
  void reset(int lockout_length);

 private:
  void press(int code);    // a key or button down: recorded unless locked out
  void release(int code);  // a key or button up: ends any lockout
};

extern input_state input;
extern char number_text[20];

// Key symbol or joystick button number to action code; others map to themselves.
int key_action(int sym);
int button_action(int button);
// Strict point-in-rectangle test: points on an edge are outside.
bool inside(int px, int py, int x, int y, int w, int h);
// Decimal text of value in number_text, valid until the next call.
const char* int_to_text(int value);
