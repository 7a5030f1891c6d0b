// Start-up, the main loop and shutdown.
#pragma once
#include <string>

// The media directory of a program path: everything up to and including the
// last backslash, then "media/"; only the backslash separates.
std::string media_dir_from(const char* program_path);
// Start-up steps, from the program path to the intro scene. Ends the process
// with status 1 when the media directory does not fit its buffer.
void game_startup(const char* program_path);
// True when the application state (SDL_GetAppState) shows a window that is
// shown and has the keyboard: a suspended game resumes then. Where the pointer
// is does not matter, so a keyboard player never finds the game frozen after
// a minimize or a display change. Without a window manager the state is
// always fully active.
bool window_in_use(unsigned app_state);
// One pass of the main loop: poll, restore the audio and resume when the
// window is in use, call the scene, and (when pace is true) sleep until the
// next frame deadline.
void loop_pass(bool pace);
// Calls the scene named by `phase`; unknown names call nothing.
void dispatch_phase();
// Frees the surfaces and starts the launcher.
void game_shutdown();
// Replaces the process with the handheld's launcher; returns when it is absent.
void exit_to_launcher();
// The whole program: start-up, loop, shutdown. Returns 0.
int game_main(int argc, char** argv);
