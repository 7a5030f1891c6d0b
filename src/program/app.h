// Start-up, the main loop and shutdown.
#pragma once
#include <string>

#include "core/game_state.h"

// The media directory of a program path: everything up to and including the
// last backslash, then "media/"; only the backslash separates.
std::string media_dir_from(const char* program_path);

// Where the game's files live for one run.
struct file_places {
  std::string data_dir;  // read-only data: config.tll, level.txt, every asset
  std::string save_dir;  // opt.tll and cont.tll; empty when there is none
  std::string save_base;  // non-empty: save_dir is checked on the first save, made below it
  std::string save_fault;  // why there is no save directory, said once at start-up
};
// The portable build's places: both directories are media_dir_from(program_path),
// unless TESSARINE_SAVE_DIR names a save directory (a port keeps its saves
// apart from the data an update replaces); relative to the working directory
// when not absolute, made on the first save.
file_places portable_places(const char* program_path);
// An installed game's places: `data_dir` as given (whatever the working
// directory), saves in the player's directory chosen from XDG_DATA_HOME and
// HOME (see user_save_dir).
file_places installed_places(const char* data_dir);

// Start-up steps, from the file places to the intro scene entered on `game`.
// Ends the process with status 1 when the data directory is longer than
// media_dir_max, so that some asset path built from it would not fit.
void game_startup(game_state& game, const file_places& places);
// Start-up with portable_places(program_path).
void game_startup(game_state& game, const char* program_path);
// True when the application state (SDL_GetAppState) shows the window and no
// window event has taken the keyboard away (`keyboard_focus`, kept by the
// input): a suspended game resumes then. Where the pointer is does not
// matter, so a keyboard player never finds the game frozen after a minimize
// or a display change. The state's own keyboard flag is not asked: under
// sdl12-compat it stays off until the window system hands the keyboard over,
// which a display without a window manager or a pad-only device never does.
bool window_in_use(unsigned app_state, bool keyboard_focus);
// One pass of the main loop: poll, restore the audio and resume when the
// window is in use, call the scene, enter the scene it asked for, and (when
// pace is true) sleep until the next frame deadline.
void loop_pass(game_state& game, bool pace);
// One frame of the current scene; scene_id::none calls nothing.
void run_scene(game_state& game);
// Enters the scene asked for during the frame, if any, and forgets the request.
void enter_requested_scene(game_state& game);
// Frees the back buffers, closes the audio and starts the launcher.
void game_shutdown();
// In the GP2X-class handheld's build (TESS_GP2X_LAUNCHER), replaces the
// process with the handheld's launcher /usr/gp2x/gp2xmenu, returning when it
// is absent; in every other build does nothing, so the game ends normally.
// Also run at process exit.
void exit_to_launcher();

// What the executable was built as.
struct build_info {
  const char* version;   // the project's version, for --version
  const char* data_dir;  // installed data directory, or nullptr: portable layout
};
// The whole program. "--help" or "-h" prints the usage, the exit statuses,
// the profile and the data and save directories; "--version" prints the
// version; both return 0 without starting the game. The installed game
// refuses any other argument with a message and returns 2; the portable one
// ignores it. Otherwise start-up, loop and shutdown, returning 0; a start
// that fails ends the process with status 1. The game value lives here.
int game_main(int argc, char** argv, const build_info& build);
