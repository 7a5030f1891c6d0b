// The browser's game pads: the page shows a pad only after its first button
// press and tells of a pad that goes away only by an empty slot, and the
// browser's SDL asks an open pad for changes only when told.
#pragma once

// Once a frame, before the game polls: opens every pad the page shows,
// closes those gone (releasing what they held), then turns the open pads'
// changes into joystick events.
void follow_pad();
