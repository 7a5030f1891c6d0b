// Starting SDL's joystick part and opening the pads it lists.
#include "platform/pads.h"

#include <SDL.h>

#include <cstdio>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/pad_maps.h"

namespace {
SDL_Joystick* joystick = nullptr;
}  // namespace

bool start_controller_events() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  if (pad_in_use != pad_kind::controller && pad_in_use != pad_kind::handheld_controller)
    return false;
  // The SDL2 that sdl12-compat loaded when it was loaded itself.
  void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!sdl2) return false;
  constexpr Uint32 sdl2_init_gamecontroller = 0x2000;
  auto init = reinterpret_cast<int (*)(Uint32)>(dlsym(sdl2, "SDL_InitSubSystem"));
  const bool started = init && init(sdl2_init_gamecontroller) == 0;
  dlclose(sdl2);  // only our reference: sdl12-compat keeps the library
  if (!started) fputs("Couldn't start the game controllers' events\n", stderr);
  return started;
#endif
}

void start_pads() {
  start_controller_events();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0)
    fprintf(stderr, "Couldn't initialize SDL_JOYSTICK: %s\n", SDL_GetError());
  if (SDL_NumJoysticks() > 0) {
    joystick = SDL_JoystickOpen(0);
    SDL_JoystickEventState(SDL_ENABLE);
    if (!joystick) fprintf(stderr, "Couldn't open joystick 0: %s\n", SDL_GetError());
  }
}
