// In-game buttons and hot keys of the play frame, and the YES/NO questions
// "Restart level" and "Save & Quit".
#include "game/overlay.h"

#include <SDL.h>

#include "audio/audio.h"
#include "core/state.h"
#include "game/moves.h"
#include "game/play_scene.h"
#include "game/undo.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/video.h"
#include "save/settings.h"
#include "screens/screens.h"

namespace {
constexpr const char* ask_restart = "pytanie_are_you_sure_restart";
constexpr const char* ask_quit = "pytanie_are_you_sure_quit";
constexpr int click_channel = 1;

// Keyboard keys read besides the action codes.
constexpr int key_restart = SDLK_r;
constexpr int key_quit = SDLK_q;
constexpr int key_undo = SDLK_u;
constexpr int key_minimize = SDLK_BACKQUOTE;

// The labels the panel pictures show under the fixed buttons; each button is
// as wide as its label in font_medium and one line high.
constexpr const char* label_restart = "Restart";
constexpr const char* label_quit = "Save & Quit";
constexpr const char* label_undo = "Undo";

constexpr int button_line = 16;  // font_medium's line height, pixels at scale 1

struct spot {
  int x, y;  // pixels
};

struct button_layout {
  spot restart, quit, undo;
};

// Where the fixed buttons lie on the current screen. The 600-high layout has
// a panel column; elsewhere they stack at the left edge, except where that
// would put them off the screen (480 x 272: undo beside restart in the strip
// under the board) or onto the on-screen arrows (320 x scale high: quit at
// the right edge of the restart row).
button_layout fixed_buttons() {
  const int h = screen_height(), s = scale;
  button_layout b;
  if (h == 240 * s) {
    b.restart = {s, s};
    b.undo = {s, h - 15 * s};
  } else {
    b.restart = {s, 241 * s};
    b.undo = {s, 305 * s};
  }
  b.quit = {b.restart.x, b.restart.y + button_line * s};
  if (h == 600) {
    b.restart = {310 * s, 10 * s};
    b.quit = {310 * s, 30 * s};
    b.undo = {310 * s, 50 * s};
  }
  if (h == 272 && screen_width() == 480) b.undo = {120 * s, 241 * s};
  if (h == 320 * s && screen_width() == 240 * s)
    b.quit = {screen_width() - font_medium.text_width(label_quit) - s, 241 * s};
  return b;
}

// Hit test of a button that draws nothing: the font's own test over the
// label's measured width at the button's spot.
bool label_hit(const char* label, spot at) {
  font_medium.x = static_cast<float>(at.x);
  font_medium.y = static_cast<float>(at.y);
  font_medium.text_width(label);
  return font_medium.hit(input.click_x, input.click_y) == 1;
}

void click_sound() { snd_click.play(click_channel, 0); }

void open_question(const char* which) {
  click_sound();
  subphase = which;
}

bool undo_allowed() { return undo_top > 0 && move_dir == 0; }

void minimize_game() {
  input.clear_pointer();
  suspended = 1;
  minimize();
}

// Switches the sound; the levels stay as they are.
void toggle_sound() {
  if (sound_on == 1) {
    sound_on = 0;
    set_volumes(0, 0);
  } else {
    sound_on = 1;
    set_volumes(level_volume(music_level), level_volume(sfx_level));
  }
  apply_volumes();
}

// Both volume levels one step up (+1) or down (-1) within 0..8; sound on.
void change_levels(int delta) {
  constexpr int top = 8;
  if (delta > 0) {
    if (music_level < top) music_level++;
    if (sfx_level < top) sfx_level++;
  } else {
    if (music_level > 0) music_level--;
    if (sfx_level > 0) sfx_level--;
  }
  input.clear_keys();
  sound_on = 1;
  set_volumes(level_volume(music_level), level_volume(sfx_level));
  apply_volumes();
}

void pointer_buttons() {
  const int h = screen_height(), w = screen_width(), s = scale;
  const bool low_panel = h == 240 * s;
  const button_layout b = fixed_buttons();
  font_medium.set_alpha(255);
  if (label_hit(label_restart, b.restart)) open_question(ask_restart);
  if (label_hit(label_quit, b.quit)) open_question(ask_quit);
  if (controls == 1) {
    font_small.style = 1;
    font_small.x = static_cast<float>(s);
    font_small.y = static_cast<float>(s);
    font_small.print("_", 2, 0, 228 * s);
    if (font_small.hit(input.click_x, input.click_y)) minimize_game();
    font_small.print("X", 2, 0, w);
    if (font_small.hit(input.click_x, input.click_y)) open_question(ask_quit);
    font_small.style = 0;
  }
  if (label_hit(label_undo, b.undo) && undo_allowed()) {
    input.clear_pointer();
    undo();
  }
  if (controls == 4 || controls == 1) {
    const char* text = sound_on == 1 ? "Sound On" : "Sound Off";
    font_medium.style = low_panel ? 1 : 0;
    if (low_panel) {
      font_medium.y = static_cast<float>(h - 15 * s);
      font_medium.print(text, 2, 0, w);
    } else if (h == 600) {
      font_medium.x = static_cast<float>(310 * s);
      font_medium.y = static_cast<float>(70 * s);
      font_medium.print(text, 0, 0, 0);
    } else {
      font_medium.y = static_cast<float>(305 * s);
      font_medium.print(text, 2, 0, w);
    }
    font_medium.style = 0;
    if (font_medium.hit(input.click_x, input.click_y)) {
      input.clear_pointer();
      toggle_sound();
    }
  }
}

void hot_keys() {
  if (input.pressed(act_restart) || input.pressed_byte(key_restart)) {
    input.clear_keys();
    open_question(ask_restart);
  }
  if (input.pressed(act_quit)) open_question(ask_quit);  // the key stays down
  if (input.pressed_byte(key_quit)) {
    input.clear_keys();
    open_question(ask_quit);
  }
  if (input.pressed(act_sound)) {
    input.clear_keys();
    toggle_sound();
  }
  if (input.pressed(act_vol_up)) change_levels(+1);
  if (input.pressed(act_vol_down)) change_levels(-1);
  if ((input.pressed(act_undo) || input.pressed_byte(key_undo)) && undo_allowed()) {
    input.clear_keys();
    input.clear_pointer();
    undo();
  }
  if (input.pressed_byte(key_minimize)) {
    input.clear_keys();
    minimize_game();
  }
}

// x of the YES answer, pixels: later layout matches win.
int yes_x() {
  const int h = screen_height(), s = scale;
  int x = 72 * s;
  if (h == 600) x = 155 * s;
  if (h == 272) x = 190 * s;
  if (screen_width() == 320) x = 114 * s;
  if (h == 220) x = 82 * s;
  return x;
}

// Draws one answer and returns whether the click lies on it.
bool answer(const char* text, int x, int y, bool highlighted) {
  font_large.style = highlighted ? 1 : 0;
  font_large.x = static_cast<float>(x);
  font_large.y = static_cast<float>(y);
  font_large.print(text, 0, 0, 0);
  font_large.style = 0;
  return font_large.hit(input.click_x, input.click_y) == 1;
}
}  // namespace

void game_overlay() {
  if (controls != 2) pointer_buttons();
  hot_keys();
}

void ask_confirm(int kind) {
  const int s = scale;
  img_question.x = img_question.y = 0;
  img_question.draw();
  if (input.pressed(act_right)) {
    click_sound();
    menu_pos++;
    input.debounce();
  }
  if (input.pressed(act_left)) {
    click_sound();
    menu_pos--;
    input.debounce();
  }
  if (menu_pos > 1) menu_pos = 0;
  if (menu_pos < 0) menu_pos = 1;
  for (int code = act_quit; code <= act_undo; code++) {
    if (input.pressed(code)) {
      click_sound();
      menu_pos += menu_chosen;
      input.debounce();
      break;
    }
  }
  const char* lines[] = {kind == 1 ? "Restart level" : "Save & Quit", "ARE YOU SURE???", " ", "/",
                         " "};
  font_large.style = 0;
  for (int i = 0; i < 5; i++) {
    font_large.y = static_cast<float>(80 * s + 22 * s * i);
    font_large.print(lines[i], 1, 0, 0);
  }
  const int x = yes_x(), y = 146 * s;
  if (answer("YES", x, y, menu_pos == 0)) {
    click_sound();
    menu_pos = menu_chosen;
  }
  if (answer("NO", x + 64 * s, y, menu_pos == 1)) {
    click_sound();
    menu_pos = menu_chosen + 1;
  }
  if (menu_pos == menu_chosen) {
    if (kind == 1) {
      start_level();
    } else {
      save_opt(after_save::keep_sound);
      go_title();
    }
  } else if (menu_pos == menu_chosen + 1) {
    input.clear_keys();
    subphase = "faza6";
  }
}
