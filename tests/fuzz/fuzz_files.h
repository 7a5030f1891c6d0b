// What the fuzz targets share: a scratch folder where each input is written
// under the file name the game reads, and the dummy SDL drivers the game's
// pictures, fonts and sounds need. One fuzzing process uses one folder under
// $TMPDIR, removed when the process ends normally (run_fuzz.sh removes what a
// crashed process left).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL_mixer.h>

#include "audio/audio.h"
#include "platform/layout.h"
#include "platform/video.h"

namespace fuzz {

inline std::string& scratch_path() {
  static std::string path;
  return path;
}

inline void remove_scratch() {
  if (scratch_path().empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_path(), ignored);
}

// The scratch folder with a trailing slash; made on first use. Aborts when it
// cannot be made, since every target needs it.
inline const std::string& scratch_dir() {
  std::string& path = scratch_path();
  if (path.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessarine-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    path = pattern + "/";
    std::atexit(remove_scratch);
  }
  return path;
}

// Writes bytes as scratch_dir() + name, replacing the file. Aborts on failure.
inline void put_file(const char* name, const uint8_t* data, size_t size) {
  std::string path = scratch_dir() + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
}

inline void put_file(const char* name, const std::string& bytes) {
  put_file(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Runs the game's own video set-up (320 x 240, the handheld's mode) under
// SDL's dummy video and audio drivers, once per process: the display and the
// back buffers the pictures and fonts are loaded for.
inline void open_dummy_video() {
  static bool open = false;
  if (open) return;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  video_init("Tessarine", 320, 240, 1, false);
  set_video_ready(1);
  open = true;
}

// The display as open_dummy_video makes it, then the mixer opened as the
// game's start-up opens it for that screen, once per process. Aborts with a
// message when the mixer is not open afterwards: every sound or module would
// be refused before the mixer saw it, and the fuzzing would test nothing.
inline void open_dummy_audio() {
  static bool open = false;
  if (open) return;
  open_dummy_video();
  open_audio(screen_layout().music_mixer == layout::music_mixer_kind::high_quality);
  if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) {
    std::fprintf(stderr, "fuzz: the mixer is not open: %s\n", Mix_GetError());
    std::abort();
  }
  open = true;
}

}  // namespace fuzz
