// The gameplay scene "gra": the level opening, play, completion and loss.
#pragma once

void scene_gra();
void start_level();
void setup_level();
void show_backdrop();
void show_board();
void enter_end();
void enter_bad();
