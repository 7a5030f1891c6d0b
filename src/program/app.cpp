// The entry point's work: start-up in its fixed order, the main loop with its
// scene dispatch, and shutdown into the launcher.
#include "program/app.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets_table.h"
#include "audio/audio.h"
#include "core/pacing.h"
#include "core/scene.h"
#include "core/state.h"
#include "game/levels.h"
#include "gfx/assets.h"
#include "gfx/particles.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/pad_maps.h"
#include "platform/video.h"
#include "program/scenes.h"
#include "save/save_dir.h"
#include "save/savegame.h"
#include "save/settings.h"
#include "texts.h"

namespace {
// The exit statuses; the portable game refuses no argument, so it never ends
// with 2.
const char* const exit_text =
    "Exit status: 0 after Exit in the menu; 1 when the game cannot start or go on\n"
    "(no display or video mode, no picture directory, a media directory too long,\n"
    "no memory for a picture)";
const char* const exit_text_strict = "; 2 for an unknown option or argument";

// A directory as the player should read it: relative ones are in the working
// directory.
std::string shown_dir(const std::string& dir) {
  return dir[0] == '/' ? dir : dir + " (in the working directory)";
}

// --help: the usage, the exit statuses (`strict`: the command line is
// checked), then the profile from config.tll and both directories.
void print_help(const file_places& places, bool strict) {
  data_dir = places.data_dir;
  read_config();
  const char* name = "custom";
  for (const auto& p : layout::layouts) {  // the profiles the build ships, and "other"
    if (p.controls == controls && p.scale == scale && p.screen.x == mode_width &&
        p.screen.y == mode_height)
      name = p.name;
  }
  for (const char* line : text::usage) printf("%s\n", line);
  printf("%s%s.\n\n", exit_text, strict ? exit_text_strict : "");
  printf("Profile:        %s (controls %d, scale %d, %d x %d)\n", name, controls, scale,
         mode_width, mode_height);
  printf("Data directory: %s\n", shown_dir(places.data_dir).c_str());
  if (places.save_dir.empty()) {
    printf("Save directory: none (%s); progress is kept for one run only\n",
           places.save_fault.c_str());
  } else {
    printf("Save directory: %s\n", shown_dir(places.save_dir).c_str());
  }
}

}  // namespace

bool window_in_use(unsigned app_state, bool keyboard_focus) {
  return (app_state & SDL_APPACTIVE) != 0 && keyboard_focus;
}

std::string media_dir_from(const char* program_path) {
  std::string dir = program_path ? program_path : "";
  size_t p = dir.rfind('\\');
  dir = (p == std::string::npos) ? std::string() : dir.substr(0, p + 1);
  return dir + "media/";
}

void exit_to_launcher() {
  if (chdir("/usr/gp2x") != 0) {
    // no launcher directory: the process goes on to its normal exit
  }
  execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", static_cast<char*>(nullptr));
}

file_places portable_places(const char* program_path) {
  file_places places;
  places.data_dir = media_dir_from(program_path);
  places.save_dir = places.data_dir;
  const char* chosen = getenv("TESSARINE_SAVE_DIR");
  if (chosen && chosen[0]) {
    std::string dir = chosen;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir[0] != '/' && dir.compare(0, 2, "./") != 0) dir = "./" + dir;
    dir += '/';
    // The folders below the root or the working directory are made on the
    // first save.
    places.save_base = dir[0] == '/' ? "/" : ".";
    places.save_dir = dir;
    if (dir.size() > static_cast<size_t>(save_dir_max))
      places.save_fault = save_dir_too_long(dir);
  }
  return places;
}

file_places installed_places(const char* dir) {
  file_places places;
  places.data_dir = dir;
  if (!user_save_dir(getenv("XDG_DATA_HOME"), getenv("HOME"), &places.save_dir,
                     &places.save_base, &places.save_fault)) {
    places.save_dir.clear();
    places.save_base.clear();
  }
  return places;
}

void game_startup(game_state& game, const char* program_path) {
  game_startup(game, portable_places(program_path));
}

void game_startup(game_state& game, const file_places& places) {
  use_save_dir(places.save_dir, places.save_base);
  if (!places.save_fault.empty()) drop_save_dir(places.save_fault);
  atexit(exit_to_launcher);
  SDL_ShowCursor(SDL_DISABLE);
  data_dir = places.data_dir;
  // Every asset path built from the directory must fit its buffer.
  if (data_dir.size() > static_cast<size_t>(media_dir_max)) {
    fprintf(stderr, "Media directory %s is longer than %d characters\n", data_dir.c_str(),
            media_dir_max);
    exit(1);
  }
  snprintf(data_dir_c, sizeof data_dir_c, "%s", data_dir.c_str());
  read_config();
  read_options(game.settings);
  const std::string level_path = data_dir + asset::levels;
  if (FILE* f = fopen(level_path.c_str(), "rb")) {
    read_levels(f, level_path.c_str(), game.levels);
    fclose(f);
  }
  game.play.number = load_cont(1, level_count);
  pick_pad_kind(controls);  // before SDL starts: sdl12-compat reads its variable then
  // A refused full screen is switched off, so that it is stored off at the
  // next save and a later start does not ask for it again.
  int& fullscreen = game.settings.fullscreen;
  if (!video_init("Tessarine", mode_width, mode_height, fullscreen == 1) && fullscreen == 1)
    fullscreen = 0;
  open_audio(screen_layout().music_mixer == layout::music_mixer_kind::high_quality);
  board_x0 = screen_layout().board.x * scale;
  board_y0 = screen_layout().board.y * scale;
  const player_settings& s = game.settings;
  if (s.sound_on == 1) set_volumes(level_volume(s.music_level), level_volume(s.sfx_level));
  apply_volumes();
  set_video_ready(1);
  srand(SDL_GetTicks());
  set_frame_time(1000 / fps);
  start_frame_clock();
  running = 1;
  load_assets();
  load_sounds(data_dir_c);
  clear_bursts();
  enter_scene(game, scene_id::title);
  suspended = 0;
  game.display_change_pending = false;
}

void run_scene(game_state& game) {
  if (const scene_row* s = find_scene(current_scene)) scene_frame(game, *s);
}

void enter_requested_scene(game_state& game) {
  const scene_id next = requested_scene();
  clear_scene_request();
  if (next != scene_id::none) enter_scene(game, next);
}

void loop_pass(game_state& game, bool pace) {
  input.poll();
  if (window_in_use(SDL_GetAppState(), input.keyboard_focus)) restore_volumes(game.settings);
  if (!suspended) run_scene(game);
  enter_requested_scene(game);
  if (pace) wait_frame();
  fps = get_frame_rate();
}

void game_shutdown() {
  free_screens();
  close_audio();
  exit_to_launcher();
}

int game_main(int argc, char** argv, const build_info& build) {
  const char* program = argc > 0 ? argv[0] : "";
  file_places places = build.data_dir ? installed_places(build.data_dir) : portable_places(program);
  // A handheld's menu may add arguments of its own to the portable game; it
  // must start all the same, or the device is left without its menu.
  const bool strict = build.data_dir != nullptr;
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
      print_help(places, strict);
      return 0;
    }
    if (strcmp(arg, "--version") == 0) {
      printf("tessarine %s\n", build.version);
      return 0;
    }
    if (!strict) continue;
    fprintf(stderr, "tessarine: %s '%s'\nTry 'tessarine --help' for more information.\n",
            arg[0] == '-' ? "unknown option" : "unexpected argument", arg);
    return 2;
  }
  game_state game;
  game_startup(game, places);
  while (running) loop_pass(game, true);
  game_shutdown();
  return 0;
}
