// The scenes other than gameplay, and their entry operations.
#pragma once

void title_scene();
void menu();
void new_game_question();
void go_title();
void go_howtoplay();
void go_options();
void go_credits();

void howtoplay_scene();
void page1();
void page2();
void page3();

void options_scene();
void options_menu();

void credits_scene();
void credits_page();
void lost_scene();
void end_scene();
