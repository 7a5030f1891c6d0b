// The device configuration from config.tll: how the player controls the game
// and the size the game is laid out for. Read once at start-up into the game
// value (core/game_state.h); video keeps the mode and the scale it was opened
// with (platform/video.h).
#pragma once

struct device_config {
  int controls = 0;  // control type 1..5 (platform/input.h: control::)
  int scale = 0;     // layout multiplier
  int width = 0, height = 0;  // video mode, pixels
};
