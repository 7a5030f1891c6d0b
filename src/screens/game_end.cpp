// The end of the game after the last level: the end picture, its borders,
// "Well done!" and "Thank you for playing", each held until the player reacts
// or 91 frames have passed; then the menu.
#include "audio/audio.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "core/pacing.h"
#include "screens/page_scene.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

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

void end_picture() { img_end.draw(); }
void with_borders() {
  img_end.draw();
  end_borders();
}
void well_done() {
  with_borders();
  img_end_well_done.draw();
}
void thanks() {
  with_borders();
  img_end_thanks.draw();
}

fade_settings first_fade() { return {fade_cross, fps, keep, keep, keep}; }
fade_settings half_second_fade() { return {fade_cross, fps / 2, keep, keep, keep}; }

// A timed wait: ends after end_wait_frames frames or when the player reacts.
bool wait_over(page_state& s) {
  s.frames_shown++;
  return s.frames_shown > end_wait_frames || screens::player_reacted();
}

// The transitions always run, whatever the fade setting. "Thank you for
// playing" waits after a fresh input reset.
const page pages[] = {
    {end_picture, first_fade, page_hold::none, nullptr, false},
    {with_borders, half_second_fade, page_hold::none, nullptr, false},
    {well_done, half_second_fade, page_hold::player, nullptr, false},
    {thanks, half_second_fade, page_hold::player, nullptr, true},
};
const page_book book = {pages, 4, wait_over, false, nullptr, false, true, scene_id::title};

}  // namespace

void enter_game_end(game_state& game) {
  play_effect(effect::game_end);
  open_at_first_page(game.game_end, book);
  input.reset(half_second_frames());
}

void game_end_frame(game_state& game) {
  page_frame(game.game_end, book, game.settings.fade_off == 1);
}
