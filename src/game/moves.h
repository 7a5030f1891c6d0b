// The game's step state and the animated step on the global board; the rules
// themselves are the pure functions of rules.h.
#pragma once

extern int move_dir;     // 0 none, 1 right, 2 left, 3 down, 4 up
extern int move_frames;  // animation frames left
extern float ja_frame;   // marker frame
extern int cells_left, last_cell;
extern int level_done, level_lost;

void count_cells();
int can_move(int tx, int ty, int dir, int record);
void start_step(int dir);
void step_right();
void step_left();
void step_down();
void step_up();
void finish_step();
void teleport(int code);
void check_stuck();
// The board cell under the marker.
int marker_cell_x();
int marker_cell_y();
