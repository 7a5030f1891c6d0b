// Helpers shared by the menu scenes (see scene_common.h).
#include "screens/scene_common.h"

#include "core/pacing.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/pad_maps.h"

namespace screens {

void draw_button(font& f, const char* text, int x, int y, bool highlighted) {
  f.x = static_cast<float>(x);
  f.y = static_cast<float>(y);
  f.style = highlighted ? 1 : 0;
  f.print(text, text_align::left, 0, 0);
  f.style = 0;
}

// The font's own test (font::hit) over the text's measured width; the pen
// and the last width are left as they were.
bool button_hit(font& f, const char* text, int x, int y) {
  const float pen_x = f.x, pen_y = f.y, width = f.last_width;
  f.x = static_cast<float>(x);
  f.y = static_cast<float>(y);
  f.text_width(text);
  const bool hit = f.hit(input.click_x, input.click_y) == 1;
  f.x = pen_x;
  f.y = pen_y;
  f.last_width = width;
  return hit;
}

bool player_reacted() { return input.last_down > 0 || input.held == 1; }

bool select_pressed() {
  for (int code = act_choose; code <= act_undo; code++)
    if (input.pressed(code)) return true;
  return input.pressed(act_accept) == 1;
}

void leave_menu(const fade_settings& fade) {
  prepare_pictures([] { img_title.draw(); });
  start_fade(fade);
  input.reset(half_second_frames());
}

}  // namespace screens
