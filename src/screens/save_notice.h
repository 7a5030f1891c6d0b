// The on-screen word that this run saves nothing, or that a save failed: a
// player who started the game from a desktop menu never sees standard error.
#pragma once

// Counts the notice's frames in `frames_left`: 5 seconds from the first frame
// after the save directory was dropped, or after a save that failed (then
// `failed` is set; saving off wins when both are new). Returns true while this
// frame shows it.
bool save_notice_shown(int& frames_left, bool& failed);
// Draws "Saving is off for this run", or "Saving failed: old save kept" when
// `failed`, along the bottom of the screen; call just before the frame is
// flipped.
void draw_save_notice(bool failed);
