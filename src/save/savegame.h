// The saved game: cont.tll holds the number of the level to play next.
#pragma once

// Reads cont.tll from save_dir into `level`. A missing file or save directory
// keeps `level`; a value outside 1..80 or no number is reported once and
// treated as missing.
void load_cont();
// Writes `level` as "%d" (whole or not at all); failures are skipped, and so
// is a run without a save directory.
void save_cont();
