// The device configuration (config.tll, read only) and the player's settings
// (opt.tll), with the settings writer.
#pragma once
#include <cstdio>

#include "core/player_settings.h"

// Reads config.tll from data_dir into controls, scale and the mode size. A
// missing or incomplete file, a size or scale below 1, a scale above 8 or a
// side above 8192 is reported in one line and replaced by the handheld set-up
// (3, 1, 320 x 240).
void read_config();
// Sets `settings` to the defaults, then reads opt.tll from save_dir over
// them (when the run has a save directory). A short file leaves the rest at their
// defaults, silently; values out of range are replaced by their defaults and
// reported in one line naming the file.
void read_options(player_settings& settings);
// What the settings writer does with the sound after writing.
enum class after_save {
  keep_sound,  // leave the sound setting and the mixer volumes alone
  sound_on,    // switch the sound on and apply the volumes of the levels
};
// Writes opt.tll as "%d %d %d %d %d" (whole or not at all; skipped without a
// save directory, which is made first when it is the player's), then does
// what `then` says with the sound. A changed FullScreen setting is left for
// the options screen to carry out.
void save_opt(player_settings& settings, after_save then);
