// reached.tll: how far the player has come, beside cont.tll: the highest
// level reached and which levels have been solved.
//
//   12
//   sssssssssss.....................................................................
//
// The first line is the highest level reached (1 to 80); the second holds one
// character for each level from 1 to 80: 's' solved, '.' not yet. Each save
// merges with what the file holds at that moment (the higher level, every
// level solved in either), so no game writing it after another loses the
// other's progress.
#pragma once
#include <string>

#include "core/level_progress.h"


// The text of reached.tll.
std::string progress_text(const level_progress& p);
// Reads the text; false, with the fault in `why`, for anything else.
bool parse_progress(const std::string& text, level_progress& out, std::string& why);

// The progress of this save folder: reached.tll merged with what an older
// save's cont.tll shows (`cont_level` reached, every level below it solved).
// A damaged reached.tll is reported in one line naming it and counts as
// missing.
level_progress load_progress(int cont_level);
// Merges `p` with reached.tll as it is now (so `p` gains another game's
// progress too) and writes the result whole; nothing without a save folder.
void save_progress(level_progress& p);
