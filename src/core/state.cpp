// Definitions of the shared game state declared in state.h.
#include "core/state.h"

#include "core/player_settings.h"

unsigned char running = 0;
unsigned char suspended = 0;
int fps = 20;

int controls = 0;
int scale = 0;
int mode_width = 0, mode_height = 0;

int music_level = setting_ranges[setting_music].fallback;
int sfx_level = setting_ranges[setting_sfx].fallback;
int fullscreen = setting_ranges[setting_full].fallback;
int fade_off = setting_ranges[setting_fade_off].fallback;
int sound_on = setting_ranges[setting_sound_on].fallback;
int mode_change = 0;

int board_x0 = 0, board_y0 = 0;

std::string save_dir;
std::string data_dir;
char data_dir_c[data_dir_size];
