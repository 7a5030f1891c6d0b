// How far the player has come: the highest level reached and which levels
// have been solved (save/progress.h keeps it in the save folder).
#pragma once
#include <string>

#include "puzzle/level_file.h"

struct level_progress {
  int reached = 1;                             // 1..level_count
  std::string solved = std::string(level_count, '.');  // 's' at [n - 1]: level n solved

  bool is_solved(int level) const {
    return level >= 1 && level <= level_count && solved[level - 1] == 's';
  }
  // `level` solved, and the one after it reached.
  void solve(int level) {
    if (level < 1 || level > level_count) return;
    solved[level - 1] = 's';
    const int next = level < level_count ? level + 1 : level;
    if (next > reached) reached = next;
  }
  // The higher level and every level solved in either.
  void merge(const level_progress& other) {
    if (other.reached > reached) reached = other.reached;
    for (int i = 0; i < level_count; i++)
      if (other.solved[i] == 's') solved[i] = 's';
  }
};
