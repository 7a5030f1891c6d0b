// Reading and writing cont.tll.
#include "save/savegame.h"

#include <cstdio>
#include <string>

#include "core/files.h"
#include "core/state.h"
#include "save/save_dir.h"

int load_cont(int current, int last_level) {
  if (save_dir.empty()) return current;  // no save directory this run
  const std::string path = save_dir + "cont.tll";
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return current;
  int value = 0;
  int got = read_numbers(f, &value, 1);
  fclose(f);
  if (got == 1 && value >= 1 && value <= last_level) return value;
  fprintf(stderr, "%s: no level number from 1 to %d; starting at level %d\n", path.c_str(),
          last_level, current);
  return current;
}

void save_cont(int next_level) {
  char text[16];
  snprintf(text, sizeof text, "%d", next_level);
  save_file("cont.tll", text);
}
