// Placeholder level store and rules until the real ones land.
#include "game/levels.h"
#include "game/moves.h"
#include "game/undo.h"

int levels[80][10][10];
board_t board;
void read_levels(FILE*) {}
void setup_board() {}
int move_dir, move_frames;
float ja_frame;
int cells_left, last_cell, level_done, level_lost;
void count_cells() {}
int can_move(int, int, int, int) { return 0; }
void start_step(int) {}
void step_right() {}
void step_left() {}
void step_down() {}
void step_up() {}
void finish_step() {}
void teleport(int) {}
void check_stuck() {}
int marker_cell_x() { return 0; }
int marker_cell_y() { return 0; }
int undo_top;
void undo_push(int, int, int, int, int) {}
void undo() {}
void undo_clear() {}
