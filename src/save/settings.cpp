// Reading config.tll and opt.tll with checked numbers, and writing opt.tll.
#include "save/settings.h"

#include <cstdio>
#include <string>

#include "audio/audio.h"
#include "core/files.h"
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

void read_options() {
  music_level = 5;
  sfx_level = 8;
  sound_on = 1;
  fade_off = 0;
  fullscreen = 0;
  if (save_dir.empty()) return;  // no save directory this run
  const std::string path = save_dir + "opt.tll";
  if (FILE* f = fopen(path.c_str(), "rb")) {
    // A short file leaves the rest at their defaults; values are kept as read.
    int v[5] = {music_level, sfx_level, fullscreen, fade_off, sound_on};
    read_numbers(f, v, 5);
    fclose(f);
    music_level = v[0];
    sfx_level = v[1];
    fullscreen = v[2];
    fade_off = v[3];
    sound_on = v[4];
  }
}

void save_opt(after_save then) {
  const std::string path = save_dir + "opt.tll";
  char text[80];
  snprintf(text, sizeof text, "%d %d %d %d %d", music_level, sfx_level, fullscreen, fade_off,
           sound_on);
  if (save_dir_ready()) write_file_atomic(path.c_str(), text);
  if (then == after_save::sound_on) {
    sound_on = 1;
    set_volumes(level_volume(music_level), level_volume(sfx_level));
    apply_volumes();
  }
}
