// Reading config.tll and opt.tll with checked numbers, and writing opt.tll.
#include "save/settings.h"

#include <cstdio>
#include <string>

#include "audio/audio.h"
#include "core/files.h"
#include "core/player_settings.h"
#include "core/state.h"
#include "save/save_dir.h"

namespace {
struct device_config {
  int controls, scale, width, height;
};
constexpr device_config handheld_config = {3, 1, 320, 240};
// Largest layout multiplier and mode side that make a sensible layout; the
// layout arithmetic and the zoom transition stay far from int's limits.
constexpr int max_scale = 8;
constexpr int max_mode_side = 8192;  // pixels
}  // namespace

void read_config() {
  const std::string path = data_dir + "config.tll";
  int v[4] = {0, 0, 0, 0};
  int got = 0;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    got = read_numbers(f, v, 4);
    fclose(f);
  }
  if (got != 4 || v[1] < 1 || v[2] < 1 || v[3] < 1 || v[1] > max_scale ||
      v[2] > max_mode_side || v[3] > max_mode_side) {
    fprintf(stderr, "%s: missing, incomplete or out of range (%d %d %d %d); using %d %d %d %d\n",
            path.c_str(), v[0], v[1], v[2], v[3], handheld_config.controls,
            handheld_config.scale, handheld_config.width, handheld_config.height);
    v[0] = handheld_config.controls;
    v[1] = handheld_config.scale;
    v[2] = handheld_config.width;
    v[3] = handheld_config.height;
  }
  controls = v[0];
  scale = v[1];
  mode_width = v[2];
  mode_height = v[3];
}

namespace {
// The settings in opt.tll's order.
constexpr int player_settings::*setting_values[setting_count] = {
    &player_settings::music_level, &player_settings::sfx_level, &player_settings::fullscreen,
    &player_settings::fade_off, &player_settings::sound_on};
}  // namespace

void read_options(player_settings& settings) {
  settings = player_settings{};
  if (save_dir.empty()) return;  // no save directory this run
  const std::string path = save_dir + "opt.tll";
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return;
  int read[setting_count], used[setting_count];
  for (int i = 0; i < setting_count; i++) read[i] = setting_ranges[i].fallback;
  read_numbers(f, read, setting_count);
  fclose(f);
  bool out_of_range = false;
  for (int i = 0; i < setting_count; i++) {
    const bool fits = read[i] >= 0 && read[i] <= setting_ranges[i].highest;
    out_of_range = out_of_range || !fits;
    used[i] = fits ? read[i] : setting_ranges[i].fallback;
    settings.*setting_values[i] = used[i];
  }
  static_assert(setting_count == 5, "the message names five values");
  if (out_of_range)
    fprintf(stderr, "%s: out of range (%d %d %d %d %d); using %d %d %d %d %d\n", path.c_str(),
            read[0], read[1], read[2], read[3], read[4], used[0], used[1], used[2], used[3],
            used[4]);
}

void save_opt(player_settings& settings, after_save then) {
  const std::string path = save_dir + "opt.tll";
  char text[80];
  snprintf(text, sizeof text, "%d %d %d %d %d", settings.music_level, settings.sfx_level,
           settings.fullscreen, settings.fade_off, settings.sound_on);
  if (save_dir_ready()) write_file_atomic(path.c_str(), text);
  if (then == after_save::sound_on) {
    settings.sound_on = 1;
    set_volumes(level_volume(settings.music_level), level_volume(settings.sfx_level));
    apply_volumes();
  }
}
