// The game's step under way on the level in play (core/level_in_play.h): the
// step test, its start, the eight-frame walk and the arrival through the
// rules (rules.h), whose result is pushed onto the level's history. What the player sees and
// hears of a step is the play scene's: this file moves no picture and plays
// no sound.
#pragma once

#include "core/level_in_play.h"

// 1 when the marker may step in `dir` (1..4) onto (tx, ty) of the current
// board, coming from the neighbouring cell on the opposite side, else 0.
int can_move(const level_in_play& play, int tx, int ty, int dir);
// Starts a step from the marker's cell in `dir` when the rules allow it and
// no step is under way. Returns false, changing nothing, for a refused step.
bool begin_step(level_in_play& play, int dir);
// One frame of the step under way. Its last frame applies the rules' step to
// the current state and pushes the result onto the history, sets play.won
// on a win and play.stuck when no step is left, and returns what the step
// did; every other frame (and a call without a step) returns 0.
unsigned advance_step(level_in_play& play);
// Undo allowed: a step has been taken and none is under way.
bool can_undo(const level_in_play& play);
// Redo allowed: an undone state lies ahead and no step is under way.
bool can_redo(const level_in_play& play);
// A cell's size on the screen, pixels (a missing scale counts as 1).
int cell_pixels();
// Where the marker is drawn: its cell's top-left corner plus the distance the
// step under way has walked, pixels.
void marker_pixels(const level_in_play& play, int* x, int* y);
