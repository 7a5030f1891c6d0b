// The level generator: builds a candidate level from a planned solution walk
// (revisits make numbers, straight passes become arrows, jumps become
// teleport pairs). Deterministic for a given random generator state.
#pragma once
#include <random>
#include <string>

#include "game/rules.h"

struct gen_params {
  int box_w = 4, box_h = 4;  // the walk stays inside a box of this size, cells
  int cells = 10;            // distinct cells the walk visits, goal included
  int extra = 0;             // steps beyond one per cell: the revisits
  int max_value = 2;         // highest number a cell may carry
  int arrows = 0;            // straight passes turned into arrows
  int teleports = 0;         // jumps turned into teleport pairs (0..3)
  int hubs = 0;              // cells the walk favours when it revisits
  double straight = 0;       // extra weight for going on in the same direction
};

struct gen_candidate {
  board_t board;
  std::string plan;  // the planned walk as R, L, D, U: one solution of the level
};

// Builds one candidate from `p` using `rng`. Returns false when the walk ran
// into a corner before it met the plan; the caller simply tries again.
bool generate_candidate(const gen_params& p, std::mt19937& rng, gen_candidate* out);
