// Game pads: which kind of pad numbering the game runs with, and each kind's
// buttons, hat and left stick turned into the game's action codes.
#pragma once

#include <SDL.h>

// How the SDL underneath numbers a pad's buttons, hats and axes.
enum class pad_kind {
  handheld,    // the handheld's own buttons (its help picture names them)
  handheld_controller,  // the handheld's buttons found by their labels in SDL2's
                        // game-controller numbers (a port on a firmware's SDL2)
  classic,     // SDL 1.2 on Linux: an evdev pad in key-code order, D-pad as hat 0
  controller,  // sdl12-compat asked for SDL2's game-controller numbers
  browser,     // the browser's Gamepad API, standard mapping
};

// The kind for the device type `controls`, on `linked` SDL; `controller_numbers`
// tells whether sdl12-compat was asked for game-controller numbers.
pad_kind choose_pad_kind(int controls, const SDL_version& linked, bool in_browser,
                         bool controller_numbers);

// Before SDL starts: on sdl12-compat, asks for game-controller numbers unless
// the player set SDL12COMPAT_USE_GAME_CONTROLLERS or the handheld keeps its own
// numbers (the handheld profile reads controller numbers only when the player
// asked for them); then sets the kind in use.
void pick_pad_kind(int controls);
extern pad_kind pad_in_use;

const char* pad_kind_name(pad_kind kind);

// One press or release of an action code (or of a raw button number).
struct pad_change {
  int code;
  bool down;
};

// Pads are told apart by the number their events carry (`which`); each
// holds its own buttons and directions. Pads numbered from max_pads on
// share the last one's record.
constexpr int max_pads = 16;

// The presses and releases a joystick event makes with the kind in use: none
// for an event that changes nothing (a stick moving inside its dead zone or
// staying pushed, an unused axis or hat), one for a button, up to two when a
// hat or stick goes straight from one direction to another.
int pad_changes(const SDL_Event& e, pad_change (&out)[2]);
bool is_pad_event(const SDL_Event& e);

// For a pad that went away: queues the release of every button and
// direction pad `pad` holds, and its record starts empty.
void let_go_of_pad(int pad);
// Takes the oldest queued release; false when none is left.
bool next_pad_release(pad_change* out);

// Forgets what every pad holds and the queued releases, sending nothing (a
// new pad kind).
void forget_pad_holds();
