// Tessarine in a browser page: the same start-up and scenes as on the
// desktop, the main loop driven by the browser's animation frames at the
// game's 20 frames per second (the page must never block), the data in
// /media/ (the page's data packages) and the saves in /save/ (the browser's
// IndexedDB, mounted and read by web/pre.js before this starts).
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "program/app.h"
#include "program/scenes.h"
#include "core/pacing.h"
#include "core/scene.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/play_scene.h"
#include "save/settings.h"
#include "screens/screens.h"
#include "web/web_pad.h"

namespace {
double next_frame = 0;  // ms, emscripten_get_now() time of the next pass
// The game value: the browser calls back into the loop, so it outlives main().
game_state game;

double frame_period() { return fps > 0 ? 1000.0 / fps : 50.0; }

// One animation frame: a pass of the game's loop when its deadline has come.
// The browser's animation frames come at its own rate, so a pass up to one
// period after its deadline keeps the cadence; a later one (as after a hidden
// spell) starts a new one.
void animation_frame() {
  // A hidden page is paused: Chromium stops its animation frames then, but
  // Firefox goes on with one a second.
  if (EM_ASM_INT({ return document.hidden ? 1 : 0; })) return;
  double now = emscripten_get_now();
  if (now < next_frame) return;
  double period = frame_period();
  next_frame = next_deadline(next_frame, now, period, period);
  follow_pad();
  loop_pass(game, false);
  // The FullScreen option as carried out (the options screen carries out a
  // change when it is left): the page goes full screen on the player's next
  // key or tap, as browsers ask, or leaves it.
  if (!game.display_change_pending)
    EM_ASM({ if (Module['onFullScreenOption']) Module['onFullScreenOption']($0); },
           game.settings.fullscreen);
  double spent = emscripten_get_now() - now;
  EM_ASM({ if (Module['onGameFrame']) Module['onGameFrame']($0); }, spent);
  if (!running) {
    emscripten_cancel_main_loop();
    game_shutdown();
    EM_ASM({ if (Module['onGameEnd']) Module['onGameEnd'](); });
  }
}

std::string state_text;

// "ready" once the scene waits for the player (the main menu, the options
// shown, a level in play), else "busy".
const char* scene_readiness() {
  bool ready = false;
  switch (current_scene) {
    case scene_id::title: ready = game.title.step == title_step::menu; break;
    case scene_id::options: ready = game.options.step == options_step::shown; break;
    case scene_id::play: ready = game.play_at == play_step::playing; break;
    default: break;
  }
  return ready ? "ready" : "busy";
}
}  // namespace

// For the page and its tests: "<scene> <ready|busy> <level> <music level>
// <effects level> <sound on> <transitions off> <marker column> <marker row>
// <steps taken, the one under way included> <full screen>".
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_game_state() {
  state_text = std::string(scene_name(current_scene)) + " " + scene_readiness();
  const level_in_play& play = game.play;
  const int steps = play.history.steps() + (play.step.dir != 0 ? 1 : 0);
  const player_settings& s = game.settings;
  for (int v : {play.number, s.music_level, s.sfx_level, s.sound_on, s.fade_off, play.marker().x,
                play.marker().y, steps, s.fullscreen})
    state_text += " " + std::to_string(v);
  return state_text.c_str();
}

// The page entered full screen (its button) or left it (the browser's own key,
// or a refused request): the FullScreen option follows, stored as any
// options change is.
extern "C" EMSCRIPTEN_KEEPALIVE void web_full_screen_changed(int on) {
  on = on ? 1 : 0;
  if (game.settings.fullscreen == on) return;
  game.settings.fullscreen = on;
  save_opt(game.settings, after_save::keep_sound);
}

int main() {
  // The browser's file system starts with a mask of 0777, which would give
  // the saved files no permissions at all.
  umask(022);
  file_places places;
  places.data_dir = "/media/";
  const char* fault = getenv("TESS_STORAGE_FAULT");
  if (fault && *fault)
    places.save_fault = fault;
  else
    places.save_dir = "/save/";
  game_startup(game, places);
  next_frame = emscripten_get_now();
  emscripten_set_main_loop(animation_frame, 0, 0);
  return 0;
}
