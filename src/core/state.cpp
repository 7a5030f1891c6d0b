// Definitions of the shared game state declared in state.h.
#include "core/state.h"

unsigned char running = 0;
unsigned char suspended = 0;
int fps = 20;

int controls = 0;
int scale = 0;
int mode_width = 0, mode_height = 0;

int board_x0 = 0, board_y0 = 0;

std::string save_dir;
std::string data_dir;
char data_dir_c[data_dir_size];
