// Puts the game back as a new process finds it: every global at its first
// value, the libraries shut down, the working directory and the SDL driver
// settings as they were, and the test's folders removed.
#include "harness/fresh_state.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "audio/audio.h"
#include "core/pacing.h"
#include "core/scene.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "gfx/pack.h"
#include "gfx/particles.h"
#include "harness/display_refusals.h"
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/video.h"
#include "save/settings.h"

namespace harness {

namespace {
// Destroys a global object and builds it again in place, so it holds exactly
// what it held before the entry point ran.
template <class T>
void renew(T& object) {
  object.~T();
  new (&object) T();
}

// The environment variables tests change to steer SDL.
constexpr const char* sdl_settings[] = {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER",
                                        "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"};
constexpr int sdl_setting_count = sizeof sdl_settings / sizeof sdl_settings[0];

struct saved_setting {
  bool set = false;
  std::string value;
};

saved_setting saved_settings[sdl_setting_count];
std::string start_dir;
bool remembered = false;

void free_media() {
  // The music goes first, while the mixer that plays it is still open.
  renew(music);
  for (int i = 0; i < effect_count; i++) renew(effect_sound(static_cast<effect>(i)));
  int frequency, channels;
  Uint16 format;
  while (Mix_QuerySpec(&frequency, &format, &channels) > 0) Mix_CloseAudio();
  for (sprite* s : {&img_title, &img_marker, &img_particle, &img_panel, &img_question, &img_lost,
                    &img_level_intro, &img_tiles, &img_backdrop, &img_end, &img_end_border, &img_end_well_done,
                    &img_end_thanks})
    renew(*s);
  for (font* f : {&font_large, &font_small, &font_medium, &font_level_number}) renew(*f);
  clear_bursts();
  for (emitter& e : bursts) renew(e);
}

void reset_globals() {
  current_scene = scene_id::none;
  clear_scene_request();
  running = 0;
  suspended = 0;
  fps = 20;
  controls = scale = mode_width = mode_height = 0;
  board_x0 = board_y0 = 0;
  save_dir.clear();
  data_dir.clear();
  memset(data_dir_c, 0, sizeof data_dir_c);

  music_volume = sfx_volume = 0;
  transition = fade();
  input = input_state();
  memset(number_text, 0, sizeof number_text);
  renew(pack);
  set_frame_time(0);
}
}  // namespace

void remember_start_state() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) start_dir = cwd;
  for (int i = 0; i < sdl_setting_count; i++) {
    const char* v = getenv(sdl_settings[i]);
    saved_settings[i].set = v != nullptr;
    saved_settings[i].value = v ? v : "";
  }
  remembered = true;
}

void reset_game() {
  free_media();
  set_video_ready(0);
  free_screens();
  screen = nullptr;  // the video library frees the display surface
  SDL_Quit();
  refuse_full_screen(false);
  list_no_modes(false);
  reset_globals();
  game() = game_state{};
  if (!remembered) return;
  if (!start_dir.empty() && chdir(start_dir.c_str()) != 0) abort();
  for (int i = 0; i < sdl_setting_count; i++) {
    if (saved_settings[i].set)
      setenv(sdl_settings[i], saved_settings[i].value.c_str(), 1);
    else
      unsetenv(sdl_settings[i]);
  }
}

void fresh_state_listener::OnTestEnd(const ::testing::TestInfo&) {
  reset_game();
  remove_test_folders();
}

}  // namespace harness
