// Placeholder scenes until the menus land.
#include "core/state.h"
#include "platform/input.h"
#include "platform/video.h"
#include "screens/screens.h"

void go_intro() {
  subphase = "faza1";
  phase = "intro";
  menu_pos = 0;
  input.reset();
}
void intro() { flip(); }
void howtoplay() {}
void options() {}
void credits() {}
void bad() {}
void koniecgry() {}
