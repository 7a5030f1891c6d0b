// The lost-level scene: the picture of a lost level until the player reacts.
// Undo goes back into the level before the losing step; anything else starts
// the same level again from its opening.
#include <SDL.h>

#include "audio/audio.h"
#include "core/pacing.h"
#include "core/scene.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/input.h"
#include "platform/video.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

lost_step lost_at = lost_step::coming_in;

void enter_lost(game_state&) {
  play_effect(effect::lost);
  lost_at = lost_step::coming_in;
  prepare_pictures([] { img_lost.draw(); });
  start_fade({fade_cross, fps / 3, keep, keep, keep});
  input.reset(half_second_frames());
}

namespace {
constexpr int key_undo = SDLK_u;

bool undo_pressed() {
  return input.pressed(act_undo) || input.pressed(act_select) || input.pressed_byte(key_undo);
}
}  // namespace

// The transition always runs, whatever the fade setting.
void lost_frame(game_state& game) {
  transition.paint_step();
  switch (lost_at) {
    case lost_step::coming_in:
      when_finished(lost_at, lost_step::shown);
      break;
    case lost_step::shown:
      img_lost.draw();
      if (undo_pressed() && game.play.history.can_undo()) {
        game.play.next_entry = level_entry::resume;
        request_scene(scene_id::play);
      } else if (screens::player_reacted()) {
        request_scene(scene_id::play);
      }
      break;
  }
  flip();
}
