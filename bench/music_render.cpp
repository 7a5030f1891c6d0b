// Renders a module through the game's own audio path (the mixer opened as the
// game opens it, the module loaded and played by `tune`, effect channels
// idle) into a raw file: signed 16-bit stereo at the mixer rate, from the
// music's first sample. SDL's disk driver mixes as fast as it can (into
// /dev/null); the mixer's post-mix step hands every mixed buffer to this
// program. Used by bench/music_cost.sh to count the music's instructions per
// second of music and to compare the tunes of two builds; run by hand.
//
// Usage: music_render <media dir/> <module> <seconds> <out.raw> [music level 0..8]
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/audio.h"

namespace {
// Written by the audio thread, read under the audio lock.
std::string mixed;
bool recording = false;

void record(void*, Uint8* stream, int bytes) {
  if (recording) mixed.append(reinterpret_cast<const char*>(stream), static_cast<size_t>(bytes));
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: %s <media dir/> <module> <seconds> <out.raw> [music level]\n", argv[0]);
    return 2;
  }
  const double seconds = atof(argv[3]);
  const int level = argc > 5 ? atoi(argv[5]) : max_volume_level;
  // The mixer's rate: 22050 Hz stereo 16-bit, 4 bytes a frame.
  const size_t want = static_cast<size_t>(seconds * 22050) * 4;
  mixed.reserve(want + 65536);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0) {
    fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  open_audio();
  set_volumes(level_volume(level), level_volume(level));
  apply_volumes();
  music.load(argv[1], argv[2]);
  if (!music.handle) return 1;
  Mix_SetPostMix(record, nullptr);
  // With the audio lock held, the next mixed buffer is the music's first.
  SDL_LockAudio();
  music.play();
  recording = true;
  SDL_UnlockAudio();
  for (;;) {
    SDL_LockAudio();
    const bool done = mixed.size() >= want;
    SDL_UnlockAudio();
    if (done) break;
    SDL_Delay(2);
  }
  music.halt();
  Mix_CloseAudio();
  FILE* f = fopen(argv[4], "wb");
  bool ok = f && fwrite(mixed.data(), 1, want, f) == want;
  if (f && fclose(f) != 0) ok = false;
  return ok ? 0 : 1;
}
