// The lost-level scene: the picture of a lost level until the player reacts.
// Undo goes back into the level before the losing step; anything else starts
// the same level again from its opening.
#include <SDL.h>

#include "audio/audio.h"
#include "core/pacing.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "screens/page_scene.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

namespace {

fade_settings lost_fade() { return {fade_cross, fps / 3, keep, keep, keep}; }

void draw_lost() { img_lost.draw(); }

bool reacted(page_state&) { return screens::player_reacted(); }

constexpr int key_undo = SDLK_u;

bool undo_pressed() {
  return input.pressed(act_undo) || input.pressed(act_select) || input.pressed_byte(key_undo);
}

// The transition always runs, whatever the fade setting.
const page pages[] = {{draw_lost, lost_fade, page_hold::player, nullptr, false}};
const page_book book = {pages, 1, reacted, true, nullptr, false, false, scene_id::play};

}  // namespace

void enter_lost(game_state& game) {
  play_effect(effect::lost);
  open_at_first_page(game.lost, book);
  input.reset(half_second_frames());
}

void lost_frame(game_state& game) {
  // The reaction that leaves the picture: undo asks the play scene to go
  // back in before the losing step.
  if (game.lost.at.step == page_step::shown && undo_pressed() && game.play.history.can_undo())
    game.play.next_entry = level_entry::resume;
  page_frame(game.lost, book, game.settings.fade_off == 1);
}
