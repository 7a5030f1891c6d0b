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

inline bool at(scene_id s) { return current_scene == s; }
inline bool at(title_step s) { return at(scene_id::title) && title_at == s; }
inline bool at(howtoplay_step s) { return at(scene_id::howtoplay) && howtoplay_at == s; }
inline bool at(options_step s) { return at(scene_id::options) && options_at == s; }
inline bool at(credits_step s) { return at(scene_id::credits) && credits_at == s; }
inline bool at(play_step s) { return at(scene_id::play) && harness::game().play_at == s; }
inline bool at(lost_step s) { return at(scene_id::lost) && lost_at == s; }
inline bool at(end_step s) { return at(scene_id::game_end) && end_at == s; }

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
