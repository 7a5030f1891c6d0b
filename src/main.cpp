// Tessarine: a tile puzzle for small Linux handhelds and the desktop.
#include "core/app.h"

int main(int argc, char** argv) { return game_main(argc, argv); }
