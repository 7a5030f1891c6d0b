// The lost-level scene: the picture of a lost level until the player reacts;
// then the same level starts again from its opening.
#include "audio/audio.h"
#include "core/pacing.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "screens/page_scene.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

namespace {

fade_settings lost_fade() { return {fade_cross, get_frame_rate() / 3, keep, keep, keep}; }

void draw_lost(const device_config&) { img_lost.draw(); }

bool reacted(page_state&) { return screens::player_reacted(); }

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
  page_frame(game.lost, book, game.device, game.settings.fade_off == 1);
}
