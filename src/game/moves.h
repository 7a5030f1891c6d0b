// The game's step under way on the global board and the marker's cell
// (levels.h): the step test, its start with the undo entry, the eight-frame
// walk and the arrival through the rules (rules.h). What the player sees and
// hears of a step is the play scene's: this file moves no picture and plays
// no sound.
#pragma once

#include "puzzle/rules.h"

extern int move_dir;        // 0 none, 1 right, 2 left, 3 down, 4 up
extern int move_frames;     // animation frames left
extern int move_frames_done;  // animation frames taken of the step under way
extern float marker_frame;  // marker frame
extern int level_done, level_lost;

// 1 when the marker may step in `dir` (1..4) onto (tx, ty), coming from the
// neighbouring cell on the opposite side, else 0.
int can_move(int tx, int ty, int dir);
// Starts a step from the marker's cell in `dir` when the rules allow it:
// pushes the board and the marker's cell onto the undo stack and begins the
// walk. Returns false, changing nothing, for a refused step.
bool begin_step(int dir);
// One frame of the step under way. Its last frame applies the rules' step to
// the board and the marker's cell, sets level_done on a win and level_lost
// when no step is left, and returns what the step did; every other frame (and
// a call without a step) returns 0.
unsigned advance_step();
// A cell's size on the screen, pixels (a missing scale counts as 1).
int cell_pixels();
// Where the marker is drawn: its cell's top-left corner plus the distance the
// step under way has walked, pixels.
void marker_pixels(int* x, int* y);
