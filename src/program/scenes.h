// The scene table: every scene with its name, its entry and its frame, read
// by the main loop here and by the browser's loop.
#pragma once
#include "core/game_state.h"
#include "core/scene.h"

struct scene_row {
  scene_id id;
  const char* name;  // as the page and its tests see it
  void (*enter)(game_state&);  // shows the first step and starts its transition
  void (*frame)(game_state&);  // one frame: the transition step, the step's work, flip
};

// The row of `id`; nullptr for scene_id::none.
const scene_row* find_scene(scene_id id);
// The name of `id`; "none" for scene_id::none.
const char* scene_name(scene_id id);
// Makes `id` the current scene and runs its entry; the one place that sets
// current_scene. scene_id::none stops calling any scene.
void enter_scene(game_state& game, scene_id id);
