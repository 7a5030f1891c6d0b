// SDL_mixer wrappers and the volume operations.
#include "audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "assets_table.h"
#include "audio/audio_check.h"
#include "audio/module_mixer.h"
#include "core/state.h"
#include "core/files.h"

int music_volume = 0;
int sfx_volume = 0;

tune music;

namespace {
sound effects[effect_count];

constexpr int path_size = 255;

// Joins dir and name; false (with a message) when they do not fit.
bool sound_path(char (&out)[path_size], const char* dir, const char* name) {
  if (join_path(out, dir, name)) return true;
  fprintf(stderr, "Couldn't load %s: path too long\n", name);
  return false;
}

bool late_sounds = false;  // see expect_late_sounds

// False for a file not there yet while sounds may come late: it is skipped
// without a message.
bool arrived(const char* path) { return !late_sounds || access(path, R_OK) == 0; }

int mixer_units(int v) { return std::clamp(v, 0, MIX_MAX_VOLUME); }

// Reads the file at `path` (at most `limit` bytes) and checks it with `check`.
// Returns an empty string when the bytes may go to the mixer, else the reason.
std::string read_checked(const char* path, size_t limit, std::string& bytes,
                         std::string (*check)(const unsigned char*, size_t)) {
  bool more = false;
  if (!read_file_prefix(path, limit, bytes, more)) return std::string("Couldn't open ") + path;
  if (more) return "file larger than " + std::to_string(limit) + " bytes";
  return check(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
}  // namespace

sound& effect_sound(effect e) { return effects[static_cast<int>(e)]; }

void play_effect(effect e) {
  effect_sound(e).play(effect_rows[static_cast<int>(e)].channel, 0);
}

void expect_late_sounds(bool late) { late_sounds = late; }

void load_sounds(const char* dir) {
  music.load(dir, asset::title_tune);
  music.play();  // the title music starts before the effects load
  for (int i = 0; i < effect_count; i++) effects[i].load(dir, effect_rows[i].file);
}

int level_volume(int level) { return std::clamp(level, 0, max_volume_level) * 16; }

sound::~sound() { unload(); }

void sound::unload() {
  if (chunk) Mix_FreeChunk(chunk);
  chunk = nullptr;
}

void sound::load(const char* dir, const char* name) {
  unload();
  char path[path_size];
  if (!sound_path(path, dir, name) || !arrived(path)) return;
  std::string bytes;
  std::string refused = read_checked(path, effect_max_bytes, bytes, check_wav);
  if (!refused.empty()) {
    fprintf(stderr, "Couldn't load %s: %s\n", name, refused.c_str());
    return;
  }
  // The mixer decodes the whole effect and closes the stream before returning.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) fprintf(stderr, "Couldn't load %s: %s\n", name, Mix_GetError());
}

void sound::play(int channel, int loops) {
  if (chunk) Mix_PlayChannel(channel, chunk, loops);
  volume(channel);
}

void sound::volume(int channel) { Mix_Volume(channel, mixer_units(sfx_volume)); }

tune::~tune() { unload(); }

void tune::unload() {
  if (handle) Mix_FreeMusic(handle);
  handle = nullptr;
}

void tune::load(const char* dir, const char* new_name) {
  name = new_name;
  unload();
  char path[path_size];
  if (!sound_path(path, dir, new_name) || !arrived(path)) return;
  std::string bytes;
  std::string refused = read_checked(path, module_max_bytes, bytes, check_module);
  if (!refused.empty()) {
    fprintf(stderr, "Couldn't load %s: %s\n", new_name, refused.c_str());
    return;
  }
  // A closed mixer reads no module and would blame the module's format.
  if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) {
    fprintf(stderr, "Couldn't load %s: Audio device hasn't been opened\n", new_name);
    return;
  }
  // Loaded as a module whatever its bytes look like, so no other decoder of
  // the mixer ever sees it. The whole module is read into the mixer's own
  // memory and the stream closed before this returns.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw) handle = Mix_LoadMUSType_RW(rw, MUS_MOD, 1);
  if (!handle) fprintf(stderr, "Couldn't load %s: %s\n", new_name, Mix_GetError());
}

void tune::play() {
  if (handle) Mix_PlayMusic(handle, -1);
  volume();
}

void tune::volume() { Mix_VolumeMusic(mixer_units(music_volume)); }

void tune::halt() { Mix_HaltMusic(); }

void open_audio(bool high_quality_music) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
    fprintf(stderr, "Couldn't initialize SDL_AUDIO: %s\n", SDL_GetError());
  Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128);
  choose_module_mixer(high_quality_music);
  // Any exit, a failed load's included, stops the mixer before the libraries
  // unload: sdl12-compat's audio thread would call into an unloaded SDL2.
  static bool closes_at_exit = false;
  if (!closes_at_exit) closes_at_exit = atexit(close_audio) == 0;
}

void close_audio() {
  music.unload();
  for (sound& s : effects) s.unload();
  Mix_CloseAudio();
}

void set_volumes(int music_vol, int sfx_vol) {
  music_volume = music_vol;
  sfx_volume = sfx_vol;
}

void apply_volumes() {
  effect_sound(effect::click).volume(1);
  effect_sound(effect::click).volume(2);
  music.volume();
}

void minimize() {
  set_volumes(0, 0);
  apply_volumes();
  SDL_WM_IconifyWindow();
}

void restore_volumes(const player_settings& settings) {
  suspended = 0;
  if (settings.sound_on == 1) {
    set_volumes(level_volume(settings.music_level), level_volume(settings.sfx_level));
    apply_volumes();
  }
}

void click_sound() { play_effect(effect::click); }

void change_music(const char* name) {
  if (music.name == name) return;
  music.halt();
  music.load(data_dir.c_str(), name);
  music.play();
}
