// The scenes other than gameplay, and their entry operations.
#pragma once

void intro();
void menu();
void areyou();
void go_intro();
void go_howtoplay();
void go_options();
void go_credits();

void howtoplay();
void page1();
void page2();
void page3();

void options();
void options_menu();

void credits();
void credits_page();
void bad();
void koniecgry();
