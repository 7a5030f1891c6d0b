// Placeholder gameplay scene until the real one lands.
#include "game/scene_gra.h"

void scene_gra() {}
void start_level() {}
void enter_end() {}
void enter_bad() {}
