// The hint in play (see hint_marker.h).
#include "game/hint_marker.h"

#include <SDL.h>

#include <string>

#include "core/state.h"
#include "game/moves.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "texts.h"

namespace {

// A filled triangle pointing in `dir`, centred on (cx, cy), `size` pixels
// from its base to its tip, drawn as one-pixel strips across the direction.
void fill_arrow(int cx, int cy, int dir, int size, Uint32 colour) {
  const int dx = dir_dx(dir), dy = dir_dy(dir);
  for (int i = 0; i < size; i++) {
    const int along = i - size / 2;  // from the base (-size/2) to the tip
    const int half = (size - i) / 2;
    SDL_Rect r;
    if (dx != 0) {
      r.x = static_cast<Sint16>(cx + dx * along);
      r.y = static_cast<Sint16>(cy - half);
      r.w = 1;
      r.h = static_cast<Uint16>(2 * half + 1);
    } else {
      r.x = static_cast<Sint16>(cx - half);
      r.y = static_cast<Sint16>(cy + dy * along);
      r.w = static_cast<Uint16>(2 * half + 1);
      r.h = 1;
    }
    SDL_FillRect(screen, &r, colour);
  }
}

// One line of the hint's text, lit, centred over the board's lower part.
void say(const std::string& line, int row) {
  const int cell = cell_pixels();
  const int left = board_x0, right = board_x0 + 10 * cell;
  font_medium.style = 1;
  font_medium.y = static_cast<float>(board_y0 + (7 + row) * cell);
  font_medium.print(line.c_str(), text_align::centre, left, right);
  font_medium.style = 0;
}

}  // namespace

void ask_hint(level_in_play& play) {
  if (play.step.dir != 0) return;
  const layout::screen_layout& l = screen_layout();
  play.hint.start(play.history, l.hint_positions);
  hint_frame(play);  // the first share at once, so most hints show in this frame
}

void drop_hint(level_in_play& play) { play.hint.clear(); }

void hint_frame(level_in_play& play) {
  if (play.hint.answer().kind == hint_kind::thinking)
    play.hint.run(screen_layout().hint_frame_positions);
}

void draw_hint(const level_in_play& play) {
  const hint_answer& a = play.hint.answer();
  switch (a.kind) {
    case hint_kind::none:
      return;
    case hint_kind::thinking:
      say(text::hint_thinking, 0);
      return;
    case hint_kind::cannot_tell:
      say(text::hint_cannot_tell, 0);
      return;
    case hint_kind::no_way:
      say(text::hint_no_way, 0);
      if (a.undos == 1) {
        say(text::hint_undo_one, 1);
      } else if (a.undos > 1) {
        say(std::string(text::hint_undo_before) + int_to_text(a.undos) + text::hint_undo_after, 1);
      } else {
        say(text::hint_undo_unknown, 1);
      }
      return;
    case hint_kind::step: {
      int x = 0, y = 0;
      marker_pixels(play, &x, &y);
      const int cell = cell_pixels();
      const int cx = x + cell / 2 + dir_dx(a.dir) * cell, cy = y + cell / 2 + dir_dy(a.dir) * cell;
      fill_arrow(cx, cy, a.dir, cell * 3 / 4, SDL_MapRGB(screen->format, 0, 0, 0));
      fill_arrow(cx, cy, a.dir, cell / 2, SDL_MapRGB(screen->format, 255, 224, 64));
      return;
    }
  }
}
