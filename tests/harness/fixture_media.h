// Additions to the play media (play_media.h) for the menu and audio tests:
// small looping music modules, end pictures that leave the end scene's border
// strips visible, and a game started on them with one-step levels.
#pragma once
#include <string>

#include "harness/play_media.h"

namespace harness {

// The six modules the game loads, each a valid four-channel module of one
// looping pattern.
extern const char* const fixture_modules[6];
void write_fixture_music(const std::string& media_dir);
// One of them: a four-channel "M.K." module of one looped 64-byte sample and
// one pattern that plays it once, the song looping over that pattern.
std::string module_bytes(const std::string& title);

// end2 as a strip end_border_w wide and end3, end4 as end_box_w x end_box_h
// boxes (pixels at scale 1), all of full-screen height where it matters.
constexpr int end_border_w = 13, end_box_w = 100, end_box_h = 50;
void write_end_pictures(const std::string& media_dir, int scale, int height);

struct menu_game {
  play_device device;
  play_options options;
  std::string cont;    // cont.tll content; empty: no file
  bool music = true;   // write the modules
};

// A fresh game directory, made the working directory, with the play media,
// the additions above and 80 one-step levels (start, then goal to its right).
void write_menu_game(const menu_game& game);
// write_menu_game, then the game's start-up.
void start_menu_game(const menu_game& game);

}  // namespace harness
