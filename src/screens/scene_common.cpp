// Helpers shared by the menu scenes (see scene_common.h).
#include "screens/scene_common.h"

#include "audio/audio.h"
#include "gfx/fade.h"
#include "platform/input.h"

namespace screens {

bool tall_layout() { return screen_height() == 600; }
bool wide_layout() { return screen_height() == 272; }

void start_fade(const fade_settings& s) {
  if (s.type != keep) transition.type = s.type;
  if (s.duration != keep) transition.duration = s.duration;
  if (s.dir != keep) transition.dir = s.dir;
  if (s.dist1 != keep) transition.dist1 = s.dist1;
  if (s.dist2 != keep) transition.dist2 = s.dist2;
  transition.start();
}

bool text_button(font& f, const char* text, int x, int y, bool highlighted) {
  f.x = static_cast<float>(x);
  f.y = static_cast<float>(y);
  f.style = highlighted ? 1 : 0;
  f.print(text, 0, 0, 0);
  f.style = 0;
  return f.hit(input.click_x, input.click_y) == 1;
}

bool player_reacted() { return input.last_down > 0 || input.held == 1; }

bool select_pressed() {
  for (int code = act_quit; code <= act_undo; code++)
    if (input.pressed(code)) return true;
  return false;
}

void click_sound() { snd_click.play(1, 0); }

}  // namespace screens
