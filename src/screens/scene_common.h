// Pieces every menu scene shares: text buttons (drawn, and hit by the
// pointer), the "player has reacted" test, the select keys, and the way out
// of the main menu.
#pragma once
#include "core/scene.h"
#include "gfx/fade.h"
#include "gfx/font.h"

namespace screens {

// Draws `text` left-aligned at (x, y) pixels in `f`, highlighted when asked.
void draw_button(font& f, const char* text, int x, int y, bool highlighted);

// True when the current click lies on `text` as draw_button would draw it
// at (x, y); draws nothing.
bool button_hit(font& f, const char* text, int x, int y);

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
