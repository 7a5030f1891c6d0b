// The player's settings as opt.tll holds them, in the file's order: each
// one's default and highest value (the lowest is 0 for all), and the value
// that holds them (a member of the game value). The settings start at these
// defaults, the settings loader checks against these ranges, and the options
// screen and the volume keys step within them.
#pragma once

// Highest volume level; level 8 is the mixer's full volume (16 x 8 = 128).
constexpr int max_volume_level = 8;

struct setting_range {
  int fallback;  // default when opt.tll or the value is missing or out of range
  int highest;
};

enum setting_index {
  setting_music,     // music volume level
  setting_sfx,       // sound-effect volume level
  setting_full,      // FullScreen option, 0 or 1
  setting_fade_off,  // 1 = transitions off
  setting_sound_on,  // 1 = sound on
  setting_count
};

constexpr setting_range setting_ranges[setting_count] = {
    {5, max_volume_level}, {8, max_volume_level}, {0, 1}, {0, 1}, {1, 1},
};

struct player_settings {
  int music_level = setting_ranges[setting_music].fallback;  // 0..8; mixer volume = 16 x level
  int sfx_level = setting_ranges[setting_sfx].fallback;      // the same for the sound effects
  int fullscreen = setting_ranges[setting_full].fallback;    // FullScreen option
  int fade_off = setting_ranges[setting_fade_off].fallback;  // 1 = transitions off
  int sound_on = setting_ranges[setting_sound_on].fallback;  // 1 = sound on
};
