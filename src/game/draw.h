// Board and HUD drawing for every layout, straight onto `screen`.
#pragma once
#include "core/level_in_play.h"

// Loads the backdrop and tile sheet of the group of level `number` (nothing
// outside 1..80) and sets the tile frame size; a picture that fails keeps the
// old one.
void load_group_images(int number);
// The level-intro picture with level `number` centred in the large font.
void draw_level_intro(int number);
// The panel and backdrop of the current screen size; a size no layout knows
// is cleared to black.
void draw_backdrop();
// The 100 cells of `board` at their pixel positions; empty cells draw nothing.
void draw_tiles(const board_t& board);
// The same picture as draw_backdrop() then draw_tiles(), copied from the
// previous frame's and redrawn only where cells changed; used by the play.
void draw_board(const board_t& board);
// The marker's frame (play.marker_frame, truncated) on its cell, or on its way
// to the next one during the step under way.
void draw_marker(const level_in_play& play);
