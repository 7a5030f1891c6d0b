// The on-screen word that this run saves nothing: a player who started the
// game from a desktop menu never sees standard error.
#pragma once

// Counts the notice's frames in `frames_left` (5 seconds from the first frame
// after the save directory was dropped) and returns true while this frame
// shows it.
bool save_notice_shown(int& frames_left);
// Draws "Saving is off for this run" along the bottom of the screen; call
// just before the frame is flipped.
void draw_save_notice();
