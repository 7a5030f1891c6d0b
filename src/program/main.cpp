// Tessarine: a tile puzzle for small Linux handhelds and the desktop.
// The build decides the layout: the portable one reads and saves in media/
// beside the working directory; an installed one (TESS_DATA_DIR defined)
// reads its data there and saves in the player's home.
#include "program/app.h"

#ifndef TESS_DATA_DIR
#define TESS_DATA_DIR nullptr
#endif

int main(int argc, char** argv) { return game_main(argc, argv, {TESS_VERSION, TESS_DATA_DIR}); }
