// Start-up, the main loop and shutdown.
#pragma once
#include <string>

// The media directory of a program path: everything up to and including the
// last backslash, then "media/"; only the backslash separates.
std::string media_dir_from(const char* program_path);
// Start-up steps, from the program path to the intro scene. Ends the process
// with status 1 when the media directory is longer than media_dir_max, so
// that some asset path built from it would not fit.
void game_startup(const char* program_path);
// One pass of the main loop: poll, restore the audio when active, call the
// scene, and (when pace is true) sleep until the next frame deadline.
void loop_pass(bool pace);
// Calls the scene named by `phase`; unknown names call nothing.
void dispatch_phase();
// Frees the surfaces and starts the launcher.
void game_shutdown();
// Replaces the process with the handheld's launcher; returns when it is absent.
void exit_to_launcher();
// The whole program: start-up, loop, shutdown. Returns 0.
int game_main(int argc, char** argv);
