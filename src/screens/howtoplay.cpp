// The how-to-play scene: two pages of rules and a page with the keys of the
// configured device, turned one by one by any key, button or touch.
#include "audio/audio.h"
#include "core/scene.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "screens/scene_common.h"
#include "screens/screens.h"
#include "texts.h"

namespace {

// Pixels at scale 1.
constexpr int line_step = 12;
constexpr int bottom_y1 = 180, bottom_y2 = 192;

fade_settings page_fade() { return {fade_blinds, fps / 2, rows_from_bottom, 20, keep}; }

void bottom_lines() {
  font& f = font_small;
  f.y = static_cast<float>(bottom_y1 * scale);
  f.print(text::page_bottom[0], text_align::centre, 0, 0);
  f.y = static_cast<float>(bottom_y2 * scale);
  f.print(text::page_bottom[1], text_align::centre, 0, 0);
}

// Justified rules text between the page's edges.
void rules_page(const char* text) {
  const layout::screen_layout& l = screen_layout();
  font& f = font_small;
  f.y = static_cast<float>(l.help_top * scale);
  f.style = 0;
  f.print_wrapped(text, line_step * scale, text_align::justified, l.help_left * scale, l.help_right * scale);
  bottom_lines();
}

// The page turns on a new press or touch; the next one needs a fresh press.
bool page_turned() {
  if (!screens::player_reacted()) return false;
  input.clear_keys();
  input.clear_pointer();
  input.debounce();
  click_sound();
  return true;
}

// Builds a page as the target of its transition and starts it.
void bring_in(void (*draw)(), howtoplay_step next) {
  howtoplay_at = next;
  if (prepare_pictures(draw, screens::still_at(howtoplay_at))) start_fade(page_fade());
}

// Shows a page until it is turned; then `next` builds the following page.
void show(void (*draw)(), howtoplay_step next) {
  img_title.draw();
  draw();
  if (page_turned()) howtoplay_at = next;
}

void act_on_step() {
  using step = howtoplay_step;
  switch (howtoplay_at) {
    case step::menu_out:
      when_finished(howtoplay_at, step::page1_build);
      break;
    case step::page1_build:
      bring_in(page1, step::page1_in);
      break;
    case step::page1_in:
      when_finished(howtoplay_at, step::page1);
      break;
    case step::page1:
      show(page1, step::page2_build);
      break;
    case step::page2_build:
      img_title.draw();
      bring_in(page2, step::page2_in);
      break;
    case step::page2_in:
      when_finished(howtoplay_at, step::page2);
      break;
    case step::page2:
      show(page2, step::page3_build);
      break;
    case step::page3_build:
      img_title.draw();
      bring_in(page3, step::page3_in);
      break;
    case step::page3_in:
      when_finished(howtoplay_at, step::page3);
      break;
    case step::page3:
      img_title.draw();
      page3();
      if (page_turned()) request_scene(scene_id::title);
      break;
  }
}

// With the fades off the steps that build and bring in a page are skipped.
void skip_transitions() {
  using step = howtoplay_step;
  if (howtoplay_at == step::menu_out) howtoplay_at = step::page1;
  if (howtoplay_at == step::page2_build) howtoplay_at = step::page2;
  if (howtoplay_at == step::page3_build) howtoplay_at = step::page3;
}

}  // namespace

void enter_howtoplay(game_state&) {
  howtoplay_at = howtoplay_step::menu_out;
  screens::leave_menu({fade_cross, fps / 2, from_below, keep, keep});
}

howtoplay_step howtoplay_at = howtoplay_step::menu_out;

void howtoplay_frame(game_state&) {
  transition.paint_step();
  if (fade_off == 1) skip_transitions();
  act_on_step();
  flip();
}

void page1() { rules_page(text::rules_page1); }

void page2() { rules_page(text::rules_page2); }

void page3() {
  font& f = font_small;
  f.x = static_cast<float>(screen_layout().keys_page.x * scale);
  f.y = static_cast<float>(screen_layout().keys_page.y * scale);
  f.style = 0;
  if (controls >= 1 && controls <= text::key_help_count)
    f.print_wrapped(text::key_help[controls - 1], line_step * scale, text_align::left, 0, 0);
  bottom_lines();
}
