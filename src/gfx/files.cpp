// Whole-file reading with stdio, in binary mode.
#include "gfx/files.h"

#include <cstdio>

bool read_whole_file(const char* path, std::string& out) {
  out.clear();
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}
