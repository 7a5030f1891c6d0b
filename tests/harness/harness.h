// Headless test harness: runs the real start-up under SDL's dummy drivers,
// drives frames one at a time without sleeping, pushes input events and
// reads the display surface.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "harness/temp_dir.h"

namespace harness {

// A fresh directory under $TMPDIR holding media/, made the working directory.
// `media_from` (a media folder, for example a dist profile's) is copied in
// when given. Returns the directory's path. The directory is removed when the
// test ends (see remove_test_folders).
std::string make_game_dir(const std::string& media_from = "");
// Removes every folder made by make_game_dir and use_disk_audio so far.
void remove_test_folders();
// The desktop or another dist profile's media folder of this build.
std::string dist_media(const std::string& profile);
// The device profiles the build makes: every column of
// content/profiles/layout.txt but "other", in the table's order.
std::vector<const char*> profile_names();

void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);  // empty when missing
// The names in a folder, sorted; empty when the folder is missing.
std::vector<std::string> folder_names(const std::string& folder);
bool file_exists(const std::string& path);

// The test program's game value, the one start_game and run_frames hand to
// the scenes; reset_game makes it new again.
game_state& game();
// Its level in play.
level_in_play& play();
// The game's start-up as the executable runs it, with program path "./tessarine".
void start_game();
// n passes of the main loop without pacing; stops early when `running` drops.
void run_frames(int n);

void push_key(SDLKey sym, bool down);
void push_joy_button(int button, bool down);
// A pointer button event; the left button unless another is given.
void push_mouse(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT);
// Press, one frame, release, one frame: as a player taps a key.
void tap_key(SDLKey sym);
void click(int x, int y);

// Colour of a pixel of the display surface as 0xRRGGBB.
Uint32 pixel_rgb(int x, int y);
// Number of distinct colours on the display surface.
int distinct_colors();
// Saves the display surface as a BMP file.
void save_screen(const std::string& path);

// Routes the mixer's output into a fresh temporary file through SDL's disk
// audio driver (a pause of delay_ms per buffer); returns the file's path,
// which goes with the test's folders. Call before the audio device is opened.
std::string use_disk_audio(int delay_ms);

// Captures everything written to standard error between begin and end.
class stderr_capture {
 public:
  stderr_capture();
  ~stderr_capture();
  std::string text();  // what was written so far (stops capturing)
 private:
  temp_file file_;
  int saved_fd_ = -1;
  bool done_ = false;
};

}  // namespace harness
