// play.tll: the history of the level being played (its starting board, the
// steps taken, and how many of them are in force after undos), written after
// every change so that Continue resumes at the exact position, even after the
// game was killed.
//
//   level 12
//   board
//   (ten rows of ten cell codes, numbers separated by spaces)
//   steps RRDSLU    (R, L, D, U; S the level started again, undoably; "-"
//                   when none)
//   at 3            (steps in force: 0 to the number of steps)
#pragma once
#include <string>

#include "puzzle/level_file.h"
#include "puzzle/play_history.h"

// The file's text for the history of `level` (its states[0] is the level's
// start; each later state one step from the one before, or the start again
// after a restart).
std::string saved_play_text(int level, const play_history& history);

// What a saved history's text holds, once its form is checked.
struct saved_play {
  int level = 0;
  board_t start;
  std::string steps;  // direction letters, and S for a restart
  int at = 0;
};
// Reads the form of the file's text. Returns false, with the fault in `why`.
bool parse_saved_play(const std::string& text, saved_play& out, std::string& why);
// Replays `saved` from `start` (the level's board from level.txt) through the
// rules into `out`. Returns false, with the fault in `why`, when the boards
// differ or the rules refuse a step; `out` is then untouched.
bool rebuild_history(const saved_play& saved, const board_t& start, play_history& out,
                     std::string& why);

// Writes the history to play.tll in the save folder (whole or not at all);
// nothing without a save folder.
void save_play(int level, const play_history& history);
// The level play.tll names when it reads as a sound history holding a step
// at least, else 0; silent.
int saved_play_level(const level_store& levels, int reached);
// Continue at `level`: when play.tll holds a sound history of it, puts it
// into `out` and returns true. A history of another level up to `reached`
// is left alone silently (the player chose another level); any other fault
// (a damaged file, a level not reached, a board unlike level.txt's, a step
// the rules refuse) is reported in one line naming the file. False leaves
// `out` untouched.
bool load_play(int level, int reached, const level_store& levels, play_history& out);
