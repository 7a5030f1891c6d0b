// Reading config.tll and opt.tll, and writing opt.tll.
#include "save/settings.h"

#include <unistd.h>

#include <cstdio>

#include "audio/audio.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/video.h"
#include "save/save_dir.h"

namespace {
struct device_config {
  int controls, scale, width, height;
};
constexpr device_config handheld_config = {3, 1, 320, 240};
constexpr int path_size = 512;  // bytes, for the temporary file's path
}  // namespace

void read_config() {
  file_path = data_dir + "config.tll";
  int v[4] = {0, 0, 0, 0};
  int got = 0;
  if (FILE* f = fopen(file_path.c_str(), "rb")) {
    got = fscanf(f, "%d %d %d %d", &v[0], &v[1], &v[2], &v[3]);
    fclose(f);
  }
  if (got != 4 || v[1] < 1 || v[2] < 1 || v[3] < 1) {
    fprintf(stderr, "%s: missing or incomplete (%d %d %d %d); using %d %d %d %d\n",
            file_path.c_str(), v[0], v[1], v[2], v[3], handheld_config.controls,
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
  file_path = save_dir + "opt.tll";
  if (FILE* f = fopen(file_path.c_str(), "rb")) {
    // A short file leaves the rest at their defaults; values are kept as read.
    int got = fscanf(f, "%d %d %d %d %d", &music_level, &sfx_level, &fullscreen, &fade_off,
                     &sound_on);
    (void)got;
    fclose(f);
  }
}

bool write_file_atomic(const char* path, const char* text) {
  char tmp[path_size];
  int n = snprintf(tmp, sizeof tmp, "%s.tmp", path);
  if (n < 0 || n >= path_size) return false;
  FILE* f = fopen(tmp, "wb");
  if (!f) return false;
  // The bytes must reach the disk before the rename makes them the file.
  bool ok = fputs(text, f) >= 0 && fflush(f) == 0 && fsync(fileno(f)) == 0;
  ok = (fclose(f) == 0) && ok;
  if (ok) ok = rename(tmp, path) == 0;
  if (!ok) remove(tmp);
  return ok;
}

void save_opt(int keep) {
  file_path = save_dir + "opt.tll";
  char text[80];
  snprintf(text, sizeof text, "%d %d %d %d %d", music_level, sfx_level, fullscreen, fade_off,
           sound_on);
  if (save_dir_ready()) write_file_atomic(file_path.c_str(), text);
  if (keep == 0) {
    sound_on = 1;
    set_volumes(16 * music_level, 16 * sfx_level);
    apply_volumes();
  }
  if (mode_change == 1) {
    mode_change = 0;
    suspended = 1;
    video_reset("Tessarine");
    load_images();
    img_intro.Blit();
  }
}
