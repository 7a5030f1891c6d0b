// Board and HUD drawing for every layout.
#pragma once

void load_group_images();
void draw_level_intro();
void draw_backdrop();
void draw_tiles();
void draw_marker();
