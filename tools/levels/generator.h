// The level generator: builds a candidate level from a planned solution walk
// (revisits make numbers, straight passes become arrows, jumps become
// teleport pairs). Deterministic for a given random generator state.
#pragma once
#include <random>
#include <string>

#include "puzzle/rules.h"

// Shapes of the area the walk may use, inside its box.
enum gen_shape {
  shape_box,      // the whole box
  shape_lattice,  // streets: every other cell of every other row is a hole
  shape_frame,    // a ring along the box's edge, two cells thick on large boxes
  shape_holes,    // the box with an eighth of its cells knocked out, in pairs
  shape_rooms,    // two rooms joined through a door in a wall
  shape_cross,    // a plus sign: a band across and a band down the box
  shape_diamond,  // a rhombus touching the middle of each side
  shape_letter_h, // two posts two cells thick joined by a bar across the middle
  shape_count
};

struct gen_params {
  int box_w = 4, box_h = 4;  // the walk stays inside a box of this size, cells
  int shape = shape_box;
  int cells = 10;            // distinct cells the walk visits, goal included
  double fill = 0;           // when above 0: cells = this share of the shape's cells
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

// Parameters for a candidate of level group 1..8, drawn from the group's
// ranges: group 1 teaches with small boards of ones and twos, 2 brings
// threes, 3 arrows, 4 teleports, 5 high numbers, 6 mixes arrows and
// teleports, 7 and 8 use most of the board with everything.
gen_params group_preset(int group, std::mt19937& rng);

// Builds one candidate from `p` using `rng`. Returns false when the walk ran
// into a corner before it met the plan; the caller simply tries again.
bool generate_candidate(const gen_params& p, std::mt19937& rng, gen_candidate* out);
