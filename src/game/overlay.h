// In-game buttons and hot keys of the play frame.
#pragma once
#include "core/level_in_play.h"
#include "core/player_settings.h"

// A question the player asked for.
enum class overlay_request { none, restart, quit };

// Once per play frame after the board: draws the overlay texts, tests the
// pointer buttons of the device type and reads the hot keys. Sound, volume,
// undo (on `play`'s history) and minimize act at once, the sound and volume
// on `settings`; a restart or quit
// request (the last one of the frame, with its click already played) is
// returned for the scene to ask its question.
overlay_request game_overlay(level_in_play& play, player_settings& settings);
