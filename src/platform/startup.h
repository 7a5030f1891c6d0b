// The platform's start-up: the pad kind, video, the timer and the pads, in
// the order the SDL underneath needs them.
#pragma once

#include "core/device_config.h"

// Chooses the pad kind for the device's control type before SDL starts
// (sdl12-compat reads its variable then), opens video and the timer and
// sets the device's mode as video_init does (ending the process when no mode
// can be set), then starts the pads. Returns whether the display is in full
// screen.
bool start_platform(const char* title, const device_config& device, bool full_screen);
