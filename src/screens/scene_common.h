// Pieces every menu scene shares: text buttons, the "player has reacted"
// test, the select keys, the check that a picture being built is still
// wanted, and the way out of the main menu.
#pragma once
#include "core/scene.h"
#include "gfx/fade.h"
#include "gfx/font.h"

namespace screens {

// A check for prepare_pictures (gfx/fade.h): no scene change asked for and
// `step` still where it was when the check was made.
template <class Step>
auto still_at(const Step& step) {
  return [&step, before = step] { return requested_scene() == scene_id::none && step == before; };
}

// Draws `text` left-aligned at (x, y) pixels in `f`, highlighted when asked;
// returns true when the current click lies on it.
bool text_button(font& f, const char* text, int x, int y, bool highlighted);

// A key or button pressed since the last reset or clear, or the pointer down.
bool player_reacted();

// Any of the actions act_choose..act_undo pressed.
bool select_pressed();

// Scene entry shared by how-to-play, options and credits: the transition
// runs from the menu as shown to the bare title picture, with `fade`.
void leave_menu(const fade_settings& fade);

// 0 becomes 1, anything else 0.
inline int toggled(int flag) { return flag == 0 ? 1 : 0; }

}  // namespace screens
