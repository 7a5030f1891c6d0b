// The on-screen word that this run saves nothing, or that a save failed: a
// player who started the game from a desktop menu never sees standard error.
#pragma once

// Draws "Saving is off for this run" along the bottom of the screen for
// five seconds from the first frame after the save directory was dropped,
// and "Saving failed: old save kept" in the same way after a save
// that failed. Call just before the frame is flipped; draws nothing otherwise.
void draw_save_notice();
// Forgets a notice being shown (a new run of the game).
void clear_save_notice();
