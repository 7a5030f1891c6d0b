// In-game buttons and hot keys of the play frame.
#include "game/overlay.h"

#include <SDL.h>

#include "audio/audio.h"
#include "core/state.h"
#include "game/hint_marker.h"
#include "game/moves.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "texts.h"

namespace {

// Keyboard keys read besides the action codes.
constexpr int key_restart = SDLK_r;
constexpr int key_quit = SDLK_q;
constexpr int key_undo = SDLK_u;
constexpr int key_redo = SDLK_y;
constexpr int key_hint = SDLK_h;
constexpr int key_minimize = SDLK_BACKQUOTE;

// The labels the panel pictures show under the fixed buttons; each button is
// as wide as its label in font_medium and one line high.
constexpr const char* label_restart = text::button_restart;
constexpr const char* label_quit = text::button_quit;
constexpr const char* label_undo = text::button_undo;
constexpr const char* label_redo = text::button_redo;

struct spot {
  int x, y;  // pixels
};

struct button_layout {
  spot restart, quit, undo;
};

// A label's spot on the current screen, pixels: the layout's point times the
// scale; a label against the right edge ends the edge gap short of it.
spot label_spot(layout::point at, const char* label) {
  const int s = screen_scale();
  if (at.x == layout::right_edge)
    return {screen_width() - font_medium.text_width(label) - layout::right_edge_gap * s, at.y * s};
  return {at.x * s, at.y * s};
}

// Where the fixed buttons lie on the current screen (the layout table).
button_layout fixed_buttons() {
  const layout::screen_layout& l = screen_layout();
  return {label_spot(l.restart, label_restart), label_spot(l.quit, label_quit),
          label_spot(l.undo, label_undo)};
}

// Hit test of a button that draws nothing: the font's own test over the
// label's measured width at the button's spot.
bool label_hit(const char* label, spot at) {
  font_medium.x = static_cast<float>(at.x);
  font_medium.y = static_cast<float>(at.y);
  font_medium.text_width(label);
  return font_medium.hit(input.click_x, input.click_y) == 1;
}

// Notes what a button or key of this frame asked for in `asked`; the last
// request wins.
void ask_for(overlay_request& asked, overlay_request what) {
  click_sound();
  asked = what;
}

void minimize_game() {
  input.clear_pointer();
  suspended = 1;
  minimize();
}

// Switches the sound; the levels stay as they are.
void toggle_sound(player_settings& settings) {
  if (settings.sound_on == 1) {
    settings.sound_on = 0;
    set_volumes(0, 0);
  } else {
    settings.sound_on = 1;
    set_volumes(level_volume(settings.music_level), level_volume(settings.sfx_level));
  }
  apply_volumes();
}

// Both volume levels one step up (+1) or down (-1) within 0..8; sound on.
void change_levels(player_settings& settings, int delta) {
  int& music = settings.music_level;
  int& effects = settings.sfx_level;
  if (delta > 0) {
    if (music < max_volume_level) music++;
    if (effects < max_volume_level) effects++;
  } else {
    if (music > 0) music--;
    if (effects > 0) effects--;
  }
  input.clear_keys();
  settings.sound_on = 1;
  set_volumes(level_volume(music), level_volume(effects));
  apply_volumes();
}

// The touch screen's redo button, drawn right of "Undo" while there is a
// step to redo, and the tap on the marker that asks for a hint.
void touch_redo_and_hint(level_in_play& play, spot undo) {
  const int s = screen_scale();
  if (can_redo(play)) {
    const int gap = 8 * s;
    font_medium.x = static_cast<float>(undo.x + font_medium.text_width(label_undo) + gap);
    font_medium.y = static_cast<float>(undo.y);
    font_medium.style = screen_layout().sound_lit;
    font_medium.print(label_redo, text_align::left, 0, 0);
    font_medium.style = 0;
    if (font_medium.hit(input.click_x, input.click_y)) {
      input.clear_pointer();
      play.history.redo();
      drop_hint(play);
    }
  }
  // A tap on the marker asks for a hint.
  int mx = 0, my = 0;
  marker_pixels(play, &mx, &my);
  const int cell = cell_pixels();
  if (play.step.dir == 0 &&
      inside(input.click_x, input.click_y, mx - 1, my - 1, cell + 2, cell + 2)) {
    input.clear_pointer();
    ask_hint(play);
  }
}

void pointer_buttons(level_in_play& play, player_settings& settings, overlay_request& asked,
                     int controls) {
  const int w = screen_width(), s = screen_scale();
  const button_layout b = fixed_buttons();
  font_medium.set_alpha(255);
  if (label_hit(label_restart, b.restart)) ask_for(asked, overlay_request::restart);
  if (label_hit(label_quit, b.quit)) ask_for(asked, overlay_request::quit);
  if (controls == control::pointer) {
    font_small.style = 1;
    font_small.x = static_cast<float>(s);
    font_small.y = static_cast<float>(s);
    font_small.print(text::pointer_minimize, text_align::right, 0, 228 * s);
    if (font_small.hit(input.click_x, input.click_y)) minimize_game();
    font_small.print(text::pointer_close, text_align::right, 0, w);
    if (font_small.hit(input.click_x, input.click_y)) ask_for(asked, overlay_request::quit);
    font_small.style = 0;
  }
  if (label_hit(label_undo, b.undo) && can_undo(play)) {
    input.clear_pointer();
    play.history.undo();
    drop_hint(play);
  }
  if (controls == control::pointer) touch_redo_and_hint(play, b.undo);
  if (controls == control::keyboard || controls == control::pointer) {
    const char* label = settings.sound_on == 1 ? text::sound_on : text::sound_off;
    const layout::point at = screen_layout().sound;
    font_medium.style = screen_layout().sound_lit;
    font_medium.y = static_cast<float>(at.y * s);
    if (at.x == layout::right_edge) {
      font_medium.print(label, text_align::right, 0, w);
    } else {
      font_medium.x = static_cast<float>(at.x * s);
      font_medium.print(label, text_align::left, 0, 0);
    }
    font_medium.style = 0;
    if (font_medium.hit(input.click_x, input.click_y)) {
      input.clear_pointer();
      toggle_sound(settings);
    }
  }
}

void hot_keys(level_in_play& play, player_settings& settings, overlay_request& asked) {
  if (input.pressed(act_restart) || input.pressed_byte(key_restart)) {
    input.clear_keys();
    ask_for(asked, overlay_request::restart);
  }
  // The key that opens a question is let go of first: held into the
  // question, it would answer it.
  if (input.pressed(act_choose) || input.pressed_byte(key_quit)) {
    input.clear_keys();
    ask_for(asked, overlay_request::quit);
  }
  if (input.pressed(act_sound)) {
    input.clear_keys();
    toggle_sound(settings);
  }
  if (input.pressed(act_vol_up)) change_levels(settings, +1);
  if (input.pressed(act_vol_down)) change_levels(settings, -1);
  // act_select (button 14, X on the handheld) has no other use in play; it
  // undoes too, so the key help's "X - undo move" holds under either way of
  // numbering the X and Y buttons.
  if ((input.pressed(act_undo) || input.pressed(act_select) || input.pressed_byte(key_undo)) &&
      can_undo(play)) {
    input.clear_keys();
    input.clear_pointer();
    play.history.undo();
    drop_hint(play);
  }
  if ((input.pressed(act_redo) || input.pressed_byte(key_redo)) && can_redo(play)) {
    input.clear_keys();
    input.clear_pointer();
    play.history.redo();
    drop_hint(play);
  }
  if (input.pressed(act_hint) || input.pressed_byte(key_hint)) {
    input.clear_keys();
    ask_hint(play);
  }
  if (input.pressed_byte(key_minimize)) {
    input.clear_keys();
    minimize_game();
  }
}

}  // namespace

overlay_request game_overlay(level_in_play& play, player_settings& settings, int controls) {
  overlay_request asked = overlay_request::none;
  if (controls != control::keypad) pointer_buttons(play, settings, asked, controls);
  hot_keys(play, settings, asked);
  return asked;
}
