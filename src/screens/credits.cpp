// The credits scene: the credit lines over the title picture until the player
// reacts.
#include "audio/audio.h"
#include "core/scene.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "screens/scene_common.h"
#include "screens/screens.h"
#include "texts.h"

credits_step credits_at = credits_step::menu_out;

namespace {

// Pixels at scale 1.
constexpr int credits_y = 20, credits_line_step = 22;

void act_on_step() {
  switch (credits_at) {
    case credits_step::menu_out:
      when_finished(credits_at, credits_step::build);
      break;
    case credits_step::build:
      credits_at = credits_step::coming_in;
      if (prepare_pictures(credits_page, screens::still_at(credits_at)))
        start_fade({fade_blinds, fps / 3, columns_from_right, 20, keep});
      break;
    case credits_step::coming_in:
      when_finished(credits_at, credits_step::shown);
      break;
    case credits_step::shown:
      img_title.draw();
      credits_page();
      if (screens::player_reacted()) {
        click_sound();
        request_scene(scene_id::title);
      }
      break;
  }
}

}  // namespace

void enter_credits(game_state&) {
  credits_at = credits_step::menu_out;
  screens::leave_menu({fade_cross, fps / 3, keep, keep, keep});
}

void credits_frame(game_state&) {
  transition.paint_step();
  if (fade_off == 1 && credits_at == credits_step::menu_out) credits_at = credits_step::shown;
  act_on_step();
  flip();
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
