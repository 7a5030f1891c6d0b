// The YES/NO question (see question.h).
#include "screens/question.h"

#include "audio/audio.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "screens/scene_common.h"
#include "texts.h"

namespace {
// Pixels at scale 1.
constexpr int line_step = 22;
constexpr int answer_step = 64;  // from YES to NO

// x of "YES", pixels.
int yes_x() { return screen_layout().yes_x * scale; }

void move_highlight(int by) {
  click_sound();
  menu_pos += by;
  input.debounce();
}
}  // namespace

answer ask_yes_no(const char* const* lines, int count, int lines_y, int answers_y) {
  const int s = scale;
  if (input.pressed(act_right)) move_highlight(+1);
  if (input.pressed(act_left)) move_highlight(-1);
  if (menu_pos > 1) menu_pos = 0;
  if (menu_pos < 0) menu_pos = 1;
  if (screens::select_pressed()) move_highlight(menu_chosen);
  if (input.pressed(act_back)) {  // a pad's B: NO, whichever answer is lit
    click_sound();
    menu_pos = menu_chosen + 1;
    input.debounce();
  }
  font& f = font_large;
  f.style = 0;
  for (int i = 0; i < count; i++) {
    f.y = static_cast<float>((lines_y + line_step * i) * s);
    f.print(lines[i], text_align::centre, 0, 0);
  }
  const int x = yes_x(), y = answers_y * s;
  if (screens::text_button(f, text::yes, x, y, menu_pos == 0)) {
    click_sound();
    menu_pos = menu_chosen;
  }
  if (screens::text_button(f, text::no, x + answer_step * s, y, menu_pos == 1)) {
    click_sound();
    menu_pos = menu_chosen + 1;
  }
  if (menu_pos == menu_chosen) return answer::yes;
  if (menu_pos == menu_chosen + 1) return answer::no;
  return answer::none;
}
