// The level being played, as one value: its number, the states it has been
// through with the current one (puzzle/play_history.h), the step the marker
// is walking, and how the last step left the level; and the play scene's
// steps. The game value (game_state.h) holds it; the play scene
// and the rules' callers work on it.
#pragma once
#include "puzzle/hint.h"
#include "puzzle/play_history.h"

// The step under way: the marker walks from the current state's cell to the
// next one over a fixed number of frames; the rules apply the step when the
// walk ends, and its result is pushed onto the history then.
struct step_in_progress {
  int dir = 0;          // dir_none when the marker stands, else the step's direction
  int frames_left = 0;  // animation frames still to walk
  int frames_done = 0;  // animation frames walked of this step
};

// How the play scene's next entry starts the level: afresh (a new level, or
// again after a loss), after the states played so far (a restart the player
// can take back), or back in the current state (undo out of a lost level).
enum class level_entry { fresh, restart, resume };

struct level_in_play {
  int number = 1;  // 1..80; between levels, the one "Continue" starts
  play_history history;
  step_in_progress step;
  float marker_frame = 0;  // the marker picture's frame, truncated when drawn
  bool won = false;        // the last step left only the goal
  bool stuck = false;      // the last step left no step to take
  level_entry next_entry = level_entry::fresh;
  // The hint asked for in the current state: shown until the player acts.
  hint_search hint;

  const board_t& board() const { return history.current().board; }
  const cell_pos& marker() const { return history.current().marker; }
};

// The play scene's steps, from a level's opening to its questions.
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
