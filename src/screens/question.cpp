// The YES/NO question (see question.h).
#include "screens/question.h"

#include "audio/audio.h"
#include "core/scene_state.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/pad_maps.h"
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

void move_highlight(int& pos, int by) {
  click_sound();
  pos += by;
  input.debounce();
}
}  // namespace

answer read_answer(int& pos, int& lit, int answers_y) {
  const int s = scale;
  if (input.pressed(act_right)) move_highlight(pos, +1);
  if (input.pressed(act_left)) move_highlight(pos, -1);
  if (pos > 1) pos = 0;
  if (pos < 0) pos = 1;
  if (screens::select_pressed()) move_highlight(pos, menu_chosen);
  if (input.pressed(act_back)) {  // a pad's B: NO, whichever answer is lit
    click_sound();
    pos = menu_chosen + 1;
    input.debounce();
  }
  // An answer is shown lit as the position stands when the pointer is tried
  // on it.
  const int x = yes_x(), y = answers_y * s;
  lit = pos == 0 ? 0 : -1;
  if (screens::button_hit(font_large, text::yes, x, y)) {
    click_sound();
    pos = menu_chosen;
  }
  if (pos == 1) lit = 1;
  if (screens::button_hit(font_large, text::no, x + answer_step * s, y)) {
    click_sound();
    pos = menu_chosen + 1;
  }
  if (pos == menu_chosen) return answer::yes;
  if (pos == menu_chosen + 1) return answer::no;
  return answer::none;
}

void draw_question(const char* const* lines, int count, int lines_y, int answers_y, int lit) {
  const int s = scale;
  font& f = font_large;
  f.style = 0;
  for (int i = 0; i < count; i++) {
    f.y = static_cast<float>((lines_y + line_step * i) * s);
    f.print(lines[i], text_align::centre, 0, 0);
  }
  const int x = yes_x(), y = answers_y * s;
  screens::draw_button(f, text::yes, x, y, lit == 0);
  screens::draw_button(f, text::no, x + answer_step * s, y, lit == 1);
}
