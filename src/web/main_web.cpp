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
#include "audio/audio.h"
#include "core/pacing.h"
#include "core/scene.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/play_scene.h"
#include "gfx/assets.h"
#include "platform/video.h"
#include "save/settings.h"
#include "screens/screens.h"
#include "web/web_pad.h"

namespace {
double next_frame = 0;  // ms, emscripten_get_now() time of the next pass
// The game value: the browser calls back into the loop, so it outlives main().
game_state game;

double frame_period() { return get_frame_rate() > 0 ? 1000.0 / get_frame_rate() : 50.0; }

// The page's data packages that came after the first frame (web/index.html
// loads them one after another and counts them in Module.arrived).
bool package_arrived(const char* name) {
  return EM_ASM_INT({ return Module['arrived'] && Module['arrived'][UTF8ToString($0)] ? 1 : 0; },
                    name) != 0;
}
int packages_arrived() {
  return EM_ASM_INT({ return Module['arrived'] ? Object.keys(Module['arrived']).length : 0; });
}

// Whether the packages holding a scene's pictures are there: the options'
// font (which the play scene's overlay uses too), the play scene's pictures
// (also the lost level's), the later levels' tiles and backdrops, the end
// scene's. The title and the other menus need only the first package.
bool scene_pictures_arrived(scene_id id) {
  switch (id) {
    case scene_id::options:
      return package_arrived("menus");
    case scene_id::play:
    case scene_id::lost:
      return package_arrived("menus") && package_arrived("play") &&
             (level_group(game.play.number) <= 1 || package_arrived("levels"));
    case scene_id::game_end:
      return package_arrived("end");
    default:
      return true;
  }
}

// What arrived since the last look: its pictures and fonts, its effects, and
// the tune the game asked for if it had not come.
int packages_seen = 0;
void take_arrived_files() {
  int n = packages_arrived();
  if (n == packages_seen) return;
  packages_seen = n;
  load_arrived_images();
  for (int i = 0; i < effect_count; i++) {
    sound& s = effect_sound(static_cast<effect>(i));
    if (!s.chunk) s.load(data_dir.c_str(), effect_rows[i].file);
  }
  if (!music.handle && !music.name.empty() && package_arrived("sounds")) {
    music.load(data_dir.c_str(), music.name.c_str());
    music.play();
  }
}

// A scene entered before its pictures arrived waits on the loading picture
// (it draws none of its own), then starts again with them.
bool waiting = false;

// Whether the scene waits for the player: the main menu, the options
// shown, a level in play.
bool scene_ready() {
  switch (current_scene) {
    case scene_id::title: return game.title.step == title_step::menu;
    case scene_id::options: return game.options.step == options_step::shown;
    case scene_id::play: return game.play_at == play_step::playing;
    default: return false;
  }
}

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
  take_arrived_files();
  if (!scene_pictures_arrived(current_scene)) {
    waiting = true;
    SDL_Event e;  // keys and taps meant for a scene not shown are dropped
    while (SDL_PollEvent(&e)) {
    }
    draw_loading_picture();
    flip();
  } else {
    if (waiting) enter_scene(game, current_scene);
    waiting = false;
    loop_pass(game, false);
  }
  // The FullScreen option as carried out (the options screen carries out a
  // change when it is left): the page goes full screen on the player's next
  // key or tap, as browsers ask, or leaves it.
  if (!game.display_change_pending)
    EM_ASM({ if (Module['onFullScreenOption']) Module['onFullScreenOption']($0); },
           game.settings.fullscreen);
  double spent = emscripten_get_now() - now;
  EM_ASM({ if (Module['onGameFrame']) Module['onGameFrame']($0, $1); }, spent, scene_ready());
  if (!running) {
    emscripten_cancel_main_loop();
    game_shutdown();
    EM_ASM({ if (Module['onGameEnd']) Module['onGameEnd'](); });
  }
}

std::string state_text;

}  // namespace

// For the page and its tests: "<scene> <ready|busy> <level> <music level>
// <effects level> <sound on> <transitions off> <marker column> <marker row>
// <steps taken, the one under way included> <full screen>".
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_game_state() {
  state_text = std::string(scene_name(current_scene)) + (scene_ready() ? " ready" : " busy");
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
  expect_late_pictures();
  expect_late_sounds();
  game_startup(game, places);
  next_frame = emscripten_get_now();
  emscripten_set_main_loop(animation_frame, 0, 0);
  return 0;
}
