// Where a headless game is: its scene and that scene's step, for tests that
// wait for a step or record how long each step lasts.
#pragma once
#include <utility>
#include <vector>

#include "core/scene.h"
#include "game/play_scene.h"
#include "harness/harness.h"
#include "screens/screens.h"

namespace harness {

// The page state of a page scene (how to play, credits, lost, the end).
inline page_state& pages_of(scene_id s) {
  game_state& g = game();
  switch (s) {
    case scene_id::howtoplay: return g.howtoplay;
    case scene_id::credits: return g.credits;
    case scene_id::lost: return g.lost;
    default: return g.game_end;
  }
}

inline bool at(scene_id s) { return current_scene == s; }
inline bool at(title_step s) { return at(scene_id::title) && game().title.step == s; }
inline bool at(options_step s) { return at(scene_id::options) && game().options.step == s; }
inline bool at(play_step s) { return at(scene_id::play) && game().play_at == s; }
// Page `p`'s step `s` of the page scene `scene`.
inline bool at(scene_id scene, int p, page_step s) {
  return at(scene) && pages_of(scene).at == page_at{p, s};
}

// The step `step` (a scene's step variable) holds after each frame, as runs
// of (step, frames), until the scene changes or `limit` frames have run.
template <class Step>
std::vector<std::pair<Step, int>> step_runs(const Step& step, int limit) {
  std::vector<std::pair<Step, int>> runs;
  const scene_id scene = current_scene;
  for (int i = 0; i < limit && current_scene == scene; i++) {
    run_frames(1);
    if (current_scene != scene) break;
    if (!runs.empty() && runs.back().first == step) {
      runs.back().second++;
    } else {
      runs.push_back({step, 1});
    }
  }
  return runs;
}

}  // namespace harness
