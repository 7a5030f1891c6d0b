// Reading and writing cont.tll.
#include "save/savegame.h"

#include <cstdio>

#include "core/state.h"
#include "game/levels.h"
#include "save/save_dir.h"
#include "save/settings.h"

void load_cont() {
  if (save_dir.empty()) return;  // no save directory this run
  file_path = save_dir + "cont.tll";
  FILE* f = fopen(file_path.c_str(), "rb");
  if (!f) return;
  int value = 0;
  int got = read_numbers(f, &value, 1);
  fclose(f);
  if (got == 1 && value >= 1 && value <= level_count) {
    level = value;
  } else {
    fprintf(stderr, "%s: no level number from 1 to %d; starting at level %d\n",
            file_path.c_str(), level_count, level);
  }
}

void save_cont() {
  if (!save_dir_ready()) return;
  file_path = save_dir + "cont.tll";
  char text[16];
  snprintf(text, sizeof text, "%d", level);
  write_file_atomic(file_path.c_str(), text);
}
