// The play scene: a level's opening, play, the in-game questions, and level
// completion and loss.
#pragma once
#include "core/game_state.h"

enum class play_step {
  intro_in,       // the level-intro picture with its number zooms in
  intro_wait,     // until the player reacts or 91 frames have passed
  backdrop_next,  // once the transition has finished, the backdrop starts to come in
  backdrop_in,    // the empty backdrop zooms in; then the board starts to come in
  board_in,       // the board fades in
  playing,
  ask_restart,    // "Restart level": YES starts the level again, NO plays on
  ask_quit,       // "Save & Quit": YES saves the settings and leaves for the menu
};
extern play_step play_at;

// One frame of the scene: the transition step, the work of the step, flip.
void play_frame(game_state& game);
// Starts or restarts level `level` from its opening (music, setup_level()),
// or, after an undo on the lost picture, goes back into the level's state
// before the losing step (play.next_entry); the scene runs from the next frame.
void enter_play(game_state& game);
// Group pictures, intro transition, no step under way, and a history holding
// only the level's starting state, or, with `keep_history`, that state added
// after the current one.
void setup_level(level_in_play& play, bool keep_history = false);
