// Tessarine: a tile puzzle for small Linux handhelds and the desktop.
// The build decides the layout: the portable one reads and saves in media/
// beside the working directory; an installed one (TESS_DATA_DIR defined)
// reads its data there and saves in the player's home.
#include "program/app.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#endif

#ifndef TESS_DATA_DIR
#define TESS_DATA_DIR nullptr
#endif

int main(int argc, char** argv) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // Started through a loader of its own (the PortMaster port), the process
  // would bear the loader's name; a firmware's tools (gptokeyb's exit hot
  // key) look for the game by its own.
  prctl(PR_SET_NAME, "tessarine", 0, 0, 0);
#endif
  return game_main(argc, argv, {TESS_VERSION, TESS_DATA_DIR});
}
