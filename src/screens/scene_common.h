// Pieces every menu scene shares: the layout tests, the build-a-target-frame
// pattern of the transitions, text buttons, the click and the "player has
// reacted" test.
#pragma once
#include <string>

#include "core/state.h"
#include "gfx/font.h"
#include "platform/video.h"

namespace screens {

constexpr int keep = -1;  // leaves a transition field as the last transition set it

// One transition's settings; a `keep` field is not written.
struct fade_settings {
  int type, duration, dir, dist1, dist2;
};

bool tall_layout();  // screen height 600
bool wide_layout();  // screen height 272

// Writes the given fields into `transition` and starts it.
void start_fade(const fade_settings& s);

// The target-frame pattern: keep the picture on screen in back_buffer[0], let
// `draw` paint the new one, keep it in back_buffer[1] and show the old one again.
// Returns false (leaving the screen as `draw` left it) when `draw` moved the
// game to another scene or step, so the caller must not start its transition.
template <class Draw>
bool build_target(Draw draw) {
  const std::string phase_before = phase, subphase_before = subphase;
  screen_to_buffer(0);
  draw();
  if (phase != phase_before || subphase != subphase_before) return false;
  screen_to_buffer(1);
  buffer_to_screen(0);
  return true;
}

// Draws `text` left-aligned at (x, y) pixels in `f`, highlighted when asked;
// returns true when the current click lies on it.
bool text_button(font& f, const char* text, int x, int y, bool highlighted);

// A key or button pressed since the last reset or clear, or the pointer down.
bool player_reacted();

// Any of the select actions 505..509 pressed.
bool select_pressed();

// The menu click: snd_click once on channel 1.
void click_sound();

// 0 becomes 1, anything else 0.
inline int toggled(int flag) { return flag == 0 ? 1 : 0; }

}  // namespace screens
