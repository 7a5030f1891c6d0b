// The play scene: a level's opening, play, the in-game questions, and level
// completion and loss.
#pragma once
#include "core/game_state.h"

// One frame of the scene: the work of the step (between the frame wrapper's
// transition step and flip, program/scenes.h).
void play_frame(game_state& game);
// Starts or restarts level game.play.number from its opening (music, then
// setup_level()), or, after an undo on the lost picture, goes back into the
// level's state before the losing step (play.next_entry); the scene runs from
// the next frame.
void enter_play(game_state& game);
// Group pictures, intro transition, no step under way, and a history holding
// only the level's starting state from `levels`, or, with `after_current`,
// that state added after the current one.
void setup_level(level_in_play& play, const level_store& levels, bool after_current = false);
// Writes the level's history to the save folder when it changed since the
// last write (or, with `always`, in any case); nothing once the level is won.
void keep_history(game_state& game, bool always);
