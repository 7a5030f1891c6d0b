// The device configuration (config.tll, read only) and the player's settings
// (opt.tll), with the settings writer.
#pragma once
#include <cstdio>

// Reads up to `count` decimal integers from f into values[0..], as "%d %d ..."
// would, stopping at the first that is not there; a value outside int counts
// as not a number. Returns how many were read; the rest keep their values.
int read_numbers(FILE* f, int* values, int count);
// Reads config.tll from data_dir into controls, scale and the mode size. A
// missing or incomplete file, a size or scale below 1, a scale above 8 or a
// side above 8192 is reported in one line and replaced by the handheld set-up
// (3, 1, 320 x 240).
void read_config();
// Sets the five player settings to their defaults.
void set_default_settings();
// Assigns the default settings, then reads opt.tll from save_dir over them
// (when the run has a save directory). A short file leaves the rest at their
// defaults, silently; values out of range are replaced by their defaults and
// reported in one line naming the file.
void read_options();
// What the settings writer does with the sound after writing.
enum class after_save {
  keep_sound,  // leave sound_on and the mixer volumes alone
  sound_on,    // switch the sound on and apply the volumes of the levels
};
// Writes opt.tll as "%d %d %d %d %d" (whole or not at all; skipped without a
// save directory, which is made first when it is the player's), then does
// what `then` says with the sound. A changed FullScreen setting
// (mode_change) is left for the options screen to carry out.
void save_opt(after_save then);
// Writes text to path through a temporary file and a rename, so the old file
// survives a failed write and a reader never sees a partial one. The
// temporary name is this writer's own (created exclusively, removed on
// failure); a symbolic link is written through to its target, which keeps
// its folder; the new file keeps the old one's permissions. A file that
// exists but is not writable (read-only mode bits, even for root) or is no
// plain file is left alone. After the rename the folder is synced. When no
// temporary file can be made beside it (a read-only folder), a file that
// exists and may be written is overwritten in place instead, keeping its
// mode; only a failure of that is reported (one line on standard error).
// Returns false when nothing was replaced, or when the folder could not be
// synced (the new contents are in place then).
bool write_file_atomic(const char* path, const char* text);
