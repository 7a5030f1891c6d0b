// The browser's game pad, opened when it appears and asked every frame.
#include "web/web_pad.h"

#include <SDL.h>

void follow_pad() {
  // SDL_NumJoysticks asks navigator.getGamepads(); a pad already open at
  // start-up is not opened again.
  if (!SDL_JoystickOpened(0)) {
    if (SDL_NumJoysticks() == 0 || !SDL_JoystickOpen(0)) return;
    SDL_JoystickEventState(SDL_ENABLE);
  }
  // The browser's SDL looks at the pads in its event poll only when SDL_Init
  // itself was given the joystick; the game starts it separately.
  SDL_JoystickUpdate();
}
