// The entry point's work: start-up in its fixed order, the main loop with its
// phase dispatch, and shutdown into the launcher.
#include "core/app.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/audio.h"
#include "core/pacing.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/scene_gra.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/video.h"
#include "save/savegame.h"
#include "save/settings.h"
#include "screens/screens.h"

namespace {
struct phase_entry {
  const char* name;
  void (*handler)();
};

constexpr phase_entry dispatch_table[] = {
    {"intro", intro},   {"howtoplay", howtoplay}, {"options", options},
    {"credits", credits}, {"gra", scene_gra},     {"bad", bad},
    {"koniecgry", koniecgry},
};
}  // namespace

bool window_in_use(unsigned app_state) {
  constexpr unsigned needed = SDL_APPACTIVE | SDL_APPINPUTFOCUS;
  return (app_state & needed) == needed;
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

void game_startup(const char* program_path) {
  save_dir = media_dir_from(program_path);
  atexit(exit_to_launcher);
  SDL_ShowCursor(SDL_DISABLE);
  data_dir = media_dir_from(program_path);
  if (data_dir.size() >= sizeof data_dir_c) {
    fprintf(stderr, "Media directory %s is longer than %d characters\n", data_dir.c_str(),
            static_cast<int>(sizeof data_dir_c) - 1);
    exit(1);
  }
  snprintf(data_dir_c, sizeof data_dir_c, "%s", data_dir.c_str());
  level = 1;
  read_config();
  read_options();
  file_path = data_dir + "level.txt";
  if (FILE* f = fopen(file_path.c_str(), "rb")) {
    read_levels(f);
    fclose(f);
  }
  load_cont();
  video_init("Tessarine", mode_width, mode_height);
  board_x0 = board_y0 = 0;
  if (screen_height() == 600) board_x0 = board_y0 = 60;
  if (sound_on == 1) set_volumes(16 * music_level, 16 * sfx_level);
  apply_volumes();
  set_video_ready(1);
  srand(SDL_GetTicks());
  set_frame_time(1000 / fps);
  start_frame_clock();
  running = 1;
  load_assets();
  go_intro();
  suspended = 0;
  mode_change = 0;
}

void dispatch_phase() {
  for (const auto& entry : dispatch_table) {
    if (phase == entry.name) {
      entry.handler();
      return;
    }
  }
}

void loop_pass(bool pace) {
  input.poll();
  if (window_in_use(SDL_GetAppState())) restore_volumes();
  if (!suspended) dispatch_phase();
  if (pace) wait_frame();
  fps = get_frame_rate();
}

void game_shutdown() {
  if (screen) SDL_FreeSurface(screen);
  screen = nullptr;
  free_screens();
  exit_to_launcher();
}

int game_main(int argc, char** argv) {
  game_startup(argc > 0 ? argv[0] : "");
  while (running) loop_pass(true);
  game_shutdown();
  return 0;
}
