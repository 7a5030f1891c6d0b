// The device configuration (config.tll, read only) and the player's settings
// (opt.tll), with the settings writer.
#pragma once
#include <cstdio>

// Reads config.tll from data_dir into controls, scale and the mode size. A
// missing or incomplete file, or a size or scale below 1, is reported in one
// line and replaced by the handheld set-up (3, 1, 320 x 240).
void read_config();
// Assigns the default settings, then reads opt.tll from save_dir over them
// (when the run has a save directory).
void read_options();
// Writes opt.tll as "%d %d %d %d %d" (whole or not at all; skipped without a
// save directory, which is made first when it is the player's). keep 0 also
// switches the sound on and applies the volumes; a pending display change is
// carried out afterwards.
void save_opt(int keep);
// Writes text to path through a temporary file in the same directory and a
// rename, so the old file survives a failed write. Returns false on failure.
bool write_file_atomic(const char* path, const char* text);
