// The lost-level scene: the picture of a lost level until the player reacts.
// Undo goes back into the level before the losing step; anything else starts
// the same level again from its opening.
#include <SDL.h>

#include "audio/audio.h"
#include "core/pacing.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "texts.h"
#include "screens/page_scene.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

namespace {

fade_settings lost_fade() { return {fade_cross, get_frame_rate() / 3, keep, keep, keep}; }

void draw_lost(const device_config&) { img_lost.draw(); }

bool reacted(page_state&) { return screens::player_reacted(); }

constexpr int key_undo = SDLK_u;

bool undo_pressed() {
  return input.pressed(act_undo) || input.pressed(act_select) || input.pressed_byte(key_undo);
}

// The touch screen's "Undo" over the picture, where play has its own: its
// spot, pixels.
void touch_undo_spot(int* x, int* y) {
  const layout::point at = screen_layout().undo;
  const int width = font_medium.text_width(text::button_undo);
  const int s = screen_scale();
  *x = at.x == layout::right_edge ? screen_width() - width - layout::right_edge_gap * s : at.x * s;
  *y = at.y * s;
}

bool undo_tapped(const device_config& device) {
  if (device.controls != control::pointer) return false;
  int x = 0, y = 0;
  touch_undo_spot(&x, &y);
  return inside(input.click_x, input.click_y, x, y, font_medium.text_width(text::button_undo),
                font_medium.line_height);
}

void draw_touch_undo(const device_config& device) {
  if (device.controls != control::pointer) return;
  int x = 0, y = 0;
  touch_undo_spot(&x, &y);
  font_medium.x = static_cast<float>(x);
  font_medium.y = static_cast<float>(y);
  font_medium.print(text::button_undo, text_align::left, 0, 0);
}

// The transition always runs, whatever the fade setting.
const page pages[] = {{draw_lost, lost_fade, page_hold::player, nullptr, false}};
const page_book book = {pages, 1, reacted, true, nullptr, false, false, scene_id::play};

}  // namespace

void enter_lost(game_state& game) {
  play_effect(effect::lost);
  open_at_first_page(game.lost, book, game.device);
  input.reset(half_second_frames());
}

void lost_frame(game_state& game) {
  // The reaction that leaves the picture: undo asks the play scene to go
  // back in before the losing step.
  const bool shown = game.lost.at.step == page_step::shown;
  if (shown && (undo_pressed() || undo_tapped(game.device)) && game.play.history.can_undo())
    game.play.next_entry = level_entry::resume;
  page_frame(game.lost, book, game.device, game.settings.fade_off == 1);
  if (game.lost.at.step == page_step::shown) draw_touch_undo(game.device);
}
