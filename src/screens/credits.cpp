// The credits scene: the credit lines over the title picture until the player
// reacts.
#include "audio/audio.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "screens/page_scene.h"
#include "screens/scene_common.h"
#include "screens/screens.h"
#include "texts.h"

namespace {

// Pixels at scale 1.
constexpr int credits_y = 20, credits_line_step = 22;

fade_settings credits_fade() { return {fade_blinds, fps / 3, columns_from_right, 20, keep}; }

bool left(page_state&) {
  if (!screens::player_reacted()) return false;
  click_sound();
  return true;
}

void draw_title() { img_title.draw(); }

const page pages[] = {{credits_page, credits_fade, page_hold::player, nullptr, false}};
const page_book book = {pages, 1, left, true, draw_title, true, false, scene_id::title};

}  // namespace

void enter_credits(game_state& game) {
  open_after_transition(game.credits);
  screens::leave_menu({fade_cross, fps / 3, keep, keep, keep});
}

void credits_frame(game_state& game) {
  page_frame(game.credits, book, game.settings.fade_off == 1);
}

void credits_page() {
  font& f = font_large;
  f.x = static_cast<float>(screen_layout().credits_x * scale);
  f.y = static_cast<float>(credits_y * scale);
  for (const char* line : text::credits) {
    f.style = 0;
    f.print(line, text_align::left, 0, 0);
    f.y += static_cast<float>(credits_line_step * scale);
  }
}
