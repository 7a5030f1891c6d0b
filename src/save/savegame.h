// The saved game: cont.tll holds the number of the level to play next.
#pragma once

// The level stored in cont.tll in save_dir. A missing file or save directory
// gives `current`; a value outside 1..last_level or no number is reported
// once and also gives `current`.
int load_cont(int current, int last_level);
// Writes `next_level` as "%d" (whole or not at all). A failure keeps the old
// file, is said in one line and is noted for the on-screen notice; a run
// without a save directory skips the save.
void save_cont(int next_level);
