// The gameplay scene "gra": the level opening, play, completion and loss.
#pragma once

// One frame of the scene: the transition step, the work of `subphase`, flip.
void play_scene();
// Starts or restarts level `level` from its intro: music, empty undo stack,
// setup_level(); the scene runs from the next frame.
void start_level();
// Group pictures, intro transition, board set-up and a fresh play state.
void setup_level();
// Brings in the empty backdrop (sub-phase "faza4").
void show_backdrop();
// Brings in the board without the marker (sub-phase "faza5").
void show_board();
// Leaves for the end-of-game scene "koniecgry" over the finished board.
void enter_end();
// Leaves for the lost-level scene "bad".
void enter_lost();
