// tess_pack: the pack builder. Writes <out_dir>/gfx.pak and <out_dir>/gfx.def
// from picture files, in the order given.
#include <cstdio>

#include "pack/pack_build.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tess_pack <out_dir> <file> [<file> ...]\n");
    return 2;
  }
  std::vector<std::string> files(argv + 2, argv + argc);
  std::string error;
  if (!build_pack(argv[1], files, error)) {
    std::fprintf(stderr, "tess_pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
