// The game as one value: what the scenes share from frame to frame. The
// program's top owns the one instance and hands it to every scene's entry
// and frame (program/scenes.h); a test makes its own.
#pragma once
#include "core/device_config.h"
#include "core/level_in_play.h"
#include "core/level_progress.h"
#include "core/player_settings.h"
#include "core/scene_state.h"
#include "puzzle/level_file.h"

struct game_state {
  device_config device;      // as read from config.tll
  player_settings settings;  // as read from opt.tll and changed since
  // A changed FullScreen setting waits for the options screen to be left,
  // which then makes the display again.
  bool display_change_pending = false;
  level_store levels = {};  // the 80 levels as read from level.txt
  level_in_play play;       // the level being played, or the one to play next
  play_step play_at = play_step::intro_in;  // the play scene's step
  level_progress progress;  // the highest level reached (never goes down), the levels solved
  bool continuing = false;  // the play scene is entered by Continue: resume the saved history
  unsigned written_revision = 0;  // the history's revision the play scene last saved
  play_scene_state play_scene;              // and its counters
  // Each scene's own state (core/scene_state.h).
  title_state title;
  page_state howtoplay;
  options_state options;
  page_state credits;
  page_state lost;
  page_state game_end;
  // The play scene's counters: frames the level intro has waited, and the
  // in-game question's highlight (0 YES, 1 NO; + menu_chosen once chosen).
  int level_intro_waited = 0;
  int play_question_pos = menu_chosen;
  // Frames the save notice is still shown, and which one: saving is off, or a
  // save failed.
  int save_notice_frames = 0;
  bool save_notice_failed = false;
};
