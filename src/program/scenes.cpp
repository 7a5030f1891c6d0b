// The scene table, the one way into a scene and the frame every scene shares.
#include "program/scenes.h"

#include "game/play_scene.h"
#include "gfx/fade.h"
#include "platform/video.h"
#include "screens/save_notice.h"
#include "screens/screens.h"

namespace {
constexpr scene_row scenes[] = {
    {scene_id::title, "title", enter_title, title_frame, true},
    {scene_id::howtoplay, "howtoplay", enter_howtoplay, howtoplay_frame, false},
    {scene_id::options, "options", enter_options, options_frame, false},
    {scene_id::credits, "credits", enter_credits, credits_frame, false},
    {scene_id::play, "play", enter_play, play_frame, true},
    {scene_id::lost, "lost", enter_lost, lost_frame, false},
    {scene_id::game_end, "game_end", enter_game_end, game_end_frame, false},
};
}  // namespace

const scene_row* find_scene(scene_id id) {
  for (const auto& s : scenes)
    if (s.id == id) return &s;
  return nullptr;
}

const char* scene_name(scene_id id) {
  const scene_row* s = find_scene(id);
  return s ? s->name : "none";
}

void enter_scene(game_state& game, scene_id id) {
  current_scene = id;
  if (const scene_row* s = find_scene(id)) s->enter(game);
}

void scene_frame(game_state& game, const scene_row& scene) {
  transition.paint_step();
  scene.frame(game);
  if (scene.save_notice && save_notice_shown(game.save_notice_frames)) draw_save_notice();
  flip();
}
