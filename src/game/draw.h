// Board and HUD drawing for every layout.
#pragma once

void load_group_images();
void draw_level_intro();
void draw_backdrop();
void draw_tiles();
// The same picture as draw_backdrop() then draw_tiles(), copied from the
// previous frame's and redrawn only where cells changed; used by the play.
void draw_board();
void draw_marker();
