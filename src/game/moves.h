// The game's step state and the animated step on the global board and the
// marker's cell (levels.h); the rules themselves are the pure functions of
// rules.h.
#pragma once

extern int move_dir;     // 0 none, 1 right, 2 left, 3 down, 4 up
extern int move_frames;  // animation frames left
extern float marker_frame;   // marker frame
extern int cells_left, last_cell;
extern int level_done, level_lost;

// Recounts cells_left and last_cell; sets level_done when only the goal is left.
void count_cells();
// 1 when the marker may step in `dir` (1..4) onto (tx, ty), else 0. With
// `record` 1 it also clears the step state and, when allowed, pushes undo
// with the marker's cell.
int can_move(int tx, int ty, int dir, int record);
// Begins the eight-frame animation of an allowed step.
void start_step(int dir);
// One animation frame each; the last one calls finish_step.
void step_right();
void step_left();
void step_down();
void step_up();
// Arrival: step sound, the rules' step from the marker's cell (the left cell
// counts down, a teleport fires), a burst over the left cell, the marker
// placed on its new cell, and the lost test.
void finish_step();
// Recounts the cells, and sets level_lost when no step is possible from the
// marker's cell.
void check_stuck();
