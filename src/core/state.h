// Shared game state: the globals that more than one subsystem reads or writes.
// Everything here is touched by the main thread only.
#pragma once
#include <string>

// Scene control (the current scene itself: core/scene.h).
extern unsigned char running;  // main loop runs while non-zero
extern unsigned char suspended;  // scene calls are skipped while non-zero
extern int fps;                // frames per second (20)

// Device configuration from config.tll.
extern int controls;           // control type 1..5
extern int scale;              // layout multiplier
extern int mode_width, mode_height;  // requested video mode, pixels

// Where the board is drawn.
extern int board_x0, board_y0;  // pixel position of cell (0, 0)

// Paths.
constexpr int data_dir_size = 256;
// Asset paths are the media directory and a file name joined in buffers of
// 255 bytes: at most 254 characters. The longest name joined is 13
// characters ("verdana12.bmp"), so a media directory may hold 241.
constexpr int asset_path_max = 254;
constexpr int media_name_max = 13;
constexpr int media_dir_max = asset_path_max - media_name_max;
extern std::string save_dir;   // directory of opt.tll and cont.tll
extern std::string data_dir;   // directory of config.tll and level.txt
extern char data_dir_c[data_dir_size];  // NUL-terminated copy of data_dir
