// The game's action codes: what a key, a pad's button or direction asks for.
// Scenes read them from the input state; the key and pad tables make them.
#pragma once

enum action_code {
  act_left = 501,
  act_right = 502,
  act_down = 503,
  act_up = 504,
  act_choose = 505,  // Enter or START: chooses in menus, asks to save & quit in play
  act_restart = 506,
  act_sound = 507,
  act_select = 508,
  act_undo = 509,
  act_vol_up = 515,
  act_vol_down = 516,
  act_accept = 517,  // only pads: A chooses in menus and questions
  act_back = 518,    // only pads: B answers NO
  act_redo = 519,
  act_hint = 520,
};
