// libmikmod's mixer under SDL_mixer: its mode flags, then a reset that makes
// libmikmod set its software mixer up again for them.
#include "audio/module_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <mikmod.h>

void choose_module_mixer(bool high_quality) {
  int rate, channels;
  Uint16 format;
  // Without an open mixer SDL_mixer has not set libmikmod up, and a reset
  // would start libmikmod on a sound device of its own.
  if (!Mix_QuerySpec(&rate, &format, &channels)) return;
  // SDL_mixer sets the high-quality mixer up, interpolating, and leaves
  // libmikmod's other flags as they were from one opening to the next.
  const UWORD mode = high_quality ? md_mode | DMODE_HQMIXER | DMODE_INTERP
                                  : (md_mode & ~DMODE_HQMIXER) | DMODE_INTERP;
  if (mode == md_mode) return;
  SDL_LockAudio();
  md_mode = mode;
  MikMod_Reset("");
  SDL_UnlockAudio();
}
