// The hint in play: asked for, searched a frame's share at a time, and shown
// on the board (an arrow on the cell the next step enters, or a line saying
// there is no way on) until the player's next action.
#pragma once
#include "core/level_in_play.h"

// Starts a hint from the current state, with the screen layout's budgets;
// nothing while a step is under way.
void ask_hint(level_in_play& play);
// Forgets the hint: the player acted.
void drop_hint(level_in_play& play);
// The frame's share of the search, when one is under way.
void hint_frame(level_in_play& play);
// Draws the hint over the board.
void draw_hint(const level_in_play& play);
