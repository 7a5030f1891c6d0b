// Renders a module through the game's own audio path (the mixer opened as the
// game opens it, the module loaded and played by `tune`, effects channels
// idle) into a raw file: signed 16-bit stereo at the mixer rate. SDL's disk
// driver writes each mixed buffer as fast as it is made. Used by
// bench/music_cost.sh to count the music's instructions per second of music
// and to compare the tunes of two builds; run by hand.
//
// Usage: music_render <media dir/> <module> <seconds> <out.raw> [music level 0..8]
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/audio.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: %s <media dir/> <module> <seconds> <out.raw> [music level]\n", argv[0]);
    return 2;
  }
  const double seconds = atof(argv[3]);
  const char* out = argv[4];
  const int level = argc > 5 ? atoi(argv[5]) : max_volume_level;
  if (FILE* f = fopen(out, "wb")) fclose(f);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out, 1);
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
  music.play();
  // The mixer's rate: 22050 Hz stereo 16-bit, 4 bytes a frame.
  const long long want = static_cast<long long>(seconds * 22050) * 4;
  struct stat st {};
  while (stat(out, &st) == 0 && st.st_size < want) SDL_Delay(2);
  music.halt();
  Mix_CloseAudio();  // the last buffer is written before this returns
  if (truncate(out, want) != 0) return 1;
  return 0;
}
