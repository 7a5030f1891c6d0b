// tess_levelset <level set> <level.txt>: checks the readable level set (80
// levels, each sound and completed by its stored solution under the game's
// rules) and writes the 8000-byte level file. Any fault stops the build.
#include <cstdio>
#include <vector>

#include "puzzle/level_file.h"
#include "solver/levelset.h"
#include "puzzle/solver.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: tess_levelset <level set> <level.txt>\n");
    return 2;
  }
  std::vector<level_record> set;
  std::string error;
  if (!read_level_set(argv[1], &set, &error)) {
    fprintf(stderr, "tess_levelset: %s\n", error.c_str());
    return 1;
  }
  if (static_cast<int>(set.size()) != level_count) {
    fprintf(stderr, "tess_levelset: %s holds %zu levels, %d expected\n", argv[1], set.size(),
            level_count);
    return 1;
  }
  int faults = 0;
  for (const level_record& l : set) {
    board_t b = l.board();
    char why[80];
    std::string replay_why;
    if (!check_board(b, why, sizeof why)) {
      fprintf(stderr, "tess_levelset: level %d: %s\n", l.number, why);
      faults++;
    } else if (!replay_solution(b, l.solution, &replay_why)) {
      fprintf(stderr, "tess_levelset: level %d: stored solution: %s\n", l.number,
              replay_why.c_str());
      faults++;
    }
  }
  if (faults) return 1;
  std::string bytes = encode_level_file(set);
  FILE* f = fopen(argv[2], "wb");
  if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    fprintf(stderr, "tess_levelset: cannot write %s\n", argv[2]);
    if (f) fclose(f);
    return 1;
  }
  if (fclose(f) != 0) {
    fprintf(stderr, "tess_levelset: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
