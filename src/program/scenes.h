// The scene table: every scene with its name, its entry, its frame and what
// its frames share, read by the main loop here and by the browser's loop.
#pragma once
#include "core/game_state.h"
#include "core/scene.h"

struct scene_row {
  scene_id id;
  const char* name;  // as the page and its tests see it
  void (*enter)(game_state&);  // shows the first step and starts its transition
  void (*frame)(game_state&);  // one frame: acts on the input, then draws
  bool save_notice;            // its frames show the notice that saving is off
};

// The row of `id`; nullptr for scene_id::none.
const scene_row* find_scene(scene_id id);
// The name of `id`; "none" for scene_id::none.
const char* scene_name(scene_id id);
// Makes `id` the current scene and runs its entry; the one place that sets
// current_scene. scene_id::none stops calling any scene.
void enter_scene(game_state& game, scene_id id);
// One frame of `scene` as every scene has it: the transition's step, the
// scene's own frame, the save notice where the scene shows it, and the flip.
void scene_frame(game_state& game, const scene_row& scene);
