// The end of the game after the last level: the end picture, its borders,
// "Well done!" and "Thank you for playing", each held until the player reacts
// or 91 frames have passed; then the menu.
#include "audio/audio.h"
#include "core/pacing.h"
#include "core/scene.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

end_step end_at = end_step::picture_in;

namespace {

constexpr int end_wait_frames = 90;  // a wait ends in its 91st frame without input

// img_end_border framing the scene at the left and the right edge.
void end_borders() {
  const int right = screen_layout().end_border_x * scale;
  img_end_border.x = 0;
  img_end_border.y = 0;
  img_end_border.draw();
  img_end_border.x = static_cast<float>(right);
  img_end_border.draw();
}

// Builds the end picture with its borders and, when given, one more picture
// over them, and cross-fades to it in half a second.
void show_end(sprite* over, end_step next) {
  end_at = next;
  prepare_pictures([over] {
    img_end.draw();
    end_borders();
    if (over) over->draw();
  });
  start_fade({fade_cross, fps / 2, keep, keep, keep});
}

// A timed wait: ends after end_wait_frames frames or when the player reacts.
void end_wait(end_step next) {
  delay++;
  if (delay > end_wait_frames || screens::player_reacted()) end_at = next;
}

void act_on_step() {
  using step = end_step;
  switch (end_at) {
    case step::picture_in:
      when_finished(end_at, step::border_build);
      break;
    case step::border_build:
      show_end(nullptr, step::border_in);
      break;
    case step::border_in:
      when_finished(end_at, step::well_done_build);
      break;
    case step::well_done_build:
      show_end(&img_end_well_done, step::well_done_in);
      break;
    case step::well_done_in:
      delay = 0;
      when_finished(end_at, step::well_done_wait);
      break;
    case step::well_done_wait:
      end_wait(step::thanks_build);
      break;
    case step::thanks_build:
      input.reset(half_second_frames());
      show_end(&img_end_thanks, step::thanks_in);
      break;
    case step::thanks_in:
      delay = 0;
      when_finished(end_at, step::thanks_wait);
      break;
    case step::thanks_wait:
      end_wait(step::leaving);
      break;
    case step::leaving:
      if (transition.finished) request_scene(scene_id::title);
      break;
  }
}

}  // namespace

void enter_game_end(game_state&) {
  play_effect(effect::game_end);
  end_at = end_step::picture_in;
  prepare_pictures([] { img_end.draw(); });
  start_fade({fade_cross, fps, keep, keep, keep});
  input.reset(half_second_frames());
}

// The transitions always run, whatever the fade setting.
void game_end_frame(game_state&) {
  transition.paint_step();
  act_on_step();
  flip();
}
