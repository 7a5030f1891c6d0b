// The browser's game pad: the page shows a pad only after its first button
// press, and the browser's SDL asks an open pad for changes only when told.
#pragma once

// Once a frame, before the game polls: opens the first pad once the page
// shows one, then turns its changes into joystick events.
void follow_pad();
