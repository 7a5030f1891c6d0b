// The how-to-play scene: two pages of rules and a page with the keys of the
// configured device, turned one by one by any key, button or touch.
#include "audio/audio.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "screens/page_scene.h"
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
bool page_turned(page_state&) {
  if (!screens::player_reacted()) return false;
  input.clear_keys();
  input.clear_pointer();
  input.debounce();
  click_sound();
  return true;
}

void draw_title() { img_title.draw(); }

// A later page is built over the bare title picture, so the text of the page
// before goes at once.
const page pages[] = {
    {page1, page_fade, page_hold::player, nullptr, false},
    {page2, page_fade, page_hold::player, draw_title, false},
    {page3, page_fade, page_hold::player, draw_title, false},
};
const page_book book = {pages, 3, page_turned, true, draw_title, true, false, scene_id::title};

}  // namespace

void enter_howtoplay(game_state& game) {
  open_after_transition(game.howtoplay);
  screens::leave_menu({fade_cross, fps / 2, from_below, keep, keep});
}

void howtoplay_frame(game_state& game) {
  page_frame(game.howtoplay, book, game.settings.fade_off == 1);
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
