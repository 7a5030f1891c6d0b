// Definitions of the shared game state declared in state.h.
#include "core/state.h"

unsigned char running = 0;
unsigned char suspended = 0;
int menu_pos = 0;
int delay = 0;
int fps = 20;

int controls = 0;
int scale = 0;
int mode_width = 0, mode_height = 0;

int music_level = 5, sfx_level = 8;
int fullscreen = 0;
int fade_off = 0;
int sound_on = 1;
int mode_change = 0;

int level = 1;
int board_x0 = 0, board_y0 = 0;

std::string save_dir;
std::string data_dir;
char data_dir_c[data_dir_size];
std::string file_path;
