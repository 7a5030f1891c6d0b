// The pads the SDL underneath lists: its joystick part started and every pad
// opened, so that their buttons and sticks send events; pads that come and
// go followed where that SDL tells of them.
#pragma once

// With game-controller numbers in use (sdl12-compat), starts SDL2's own
// game-controller part, which alone turns a controller's buttons into
// events: sdl12-compat opens controllers but never starts it, so without
// this a pad on a firmware's SDL2 sends the game nothing. Call it after SDL
// has started and before its joystick part starts. True when it was started.
bool start_controller_events();

// After SDL's video part has started and the pad kind is chosen: starts the
// controllers' events and the joystick part and opens every pad listed; a
// part that does not start or a pad that does not open is one line on
// standard error, and the game goes on with the keyboard and the pointer.
void start_pads();

// Pad `index` of SDL's list (below max_pads): opens it unless it is open;
// false when it is not open afterwards.
bool open_pad(int index);
// Closes pad `index` if it is open and queues the release of everything it
// held (see let_go_of_pad).
void close_pad(int index);
bool pad_is_open(int index);

// Once a frame, before the events are taken. On sdl12-compat, which lists
// pads only when its joystick part starts, a change in the pads SDL2 knows
// restarts that part: everything every pad held is released and the pads
// then listed are opened, the new pad and those left. SDL 1.2 itself tells
// of no pad coming or going, and the browser's pads are followed by the
// page's loop (web/web_pad.h): there it does nothing.
void follow_pads();
