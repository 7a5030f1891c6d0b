// The pads the SDL underneath lists: its joystick part started and the pads
// opened, so that their buttons and sticks send events.
#pragma once

// With game-controller numbers in use (sdl12-compat), starts SDL2's own
// game-controller part, which alone turns a controller's buttons into
// events: sdl12-compat opens controllers but never starts it, so without
// this a pad on a firmware's SDL2 sends the game nothing. Call it after SDL
// has started and before its joystick part starts. True when it was started.
bool start_controller_events();

// After SDL's video part has started and the pad kind is chosen: starts the
// controllers' events and the joystick part and opens the pads; a part that
// does not start or a pad that does not open is one line on standard error,
// and the game goes on with the keyboard and the pointer.
void start_pads();
