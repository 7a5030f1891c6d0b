// The music player of the web build, in place of the native one: the module
// goes to the page's player (libopenmpt in an audio worklet, web/music.js)
// through the browser mixer's music calls, which web/sdl_web.js provides.
// Built only where the game has the module player interface.
#include "audio/module_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace {
// The mixer's handles are small numbers here; a module is its handle.
module* as_module(Mix_Music* handle) { return reinterpret_cast<module*>(handle); }
Mix_Music* as_music(module* m) { return reinterpret_cast<Mix_Music*>(m); }
int volume_now = MIX_MAX_VOLUME;
}  // namespace

module* load_module(const unsigned char* data, size_t size, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  Mix_Music* handle = rw ? Mix_LoadMUSType_RW(rw, MUS_MOD, 1) : nullptr;
  if (!handle) error = "the page's module player cannot take it";
  return as_module(handle);
}

void free_module(module* m) {
  if (m) Mix_FreeMusic(as_music(m));
}

void play_module(module* m) {
  if (m) Mix_PlayMusic(as_music(m), -1);
}

void halt_module() { Mix_HaltMusic(); }

bool module_playing() { return Mix_PlayingMusic() != 0; }

void set_module_volume(int volume) {
  volume_now = std::clamp(volume, 0, MIX_MAX_VOLUME);
  Mix_VolumeMusic(volume_now);
}

int module_volume() { return volume_now; }
