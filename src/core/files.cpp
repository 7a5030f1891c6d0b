// Whole-file and bounded file reading with stdio, in binary mode.
#include "core/files.h"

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

bool read_file_prefix(const char* path, size_t limit, std::string& out, bool& more) {
  out.clear();
  more = false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buf[65536];
  while (out.size() < limit) {
    size_t want = limit - out.size() < sizeof buf ? limit - out.size() : sizeof buf;
    size_t n = std::fread(buf, 1, want, f);
    if (n == 0) break;
    out.append(buf, n);
  }
  if (out.size() == limit && !std::ferror(f)) more = std::fgetc(f) != EOF;
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}
