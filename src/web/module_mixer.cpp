// The web build's module mixer choice: the page's player (libopenmpt in an
// audio worklet) mixes the modules at the audio context's own rate and
// quality, so there is nothing to choose. Built only where the game has the
// choice.
#include "audio/module_mixer.h"

void choose_module_mixer(bool) {}
