// Starting SDL's joystick part, opening every pad it lists and following
// the pads SDL2 knows under sdl12-compat.
#include "platform/pads.h"

#include <SDL.h>

#include <cstdio>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/pad_maps.h"
#include "platform/video.h"

namespace {
SDL_Joystick* opened[max_pads] = {};

// Under sdl12-compat: SDL2's count of the joysticks it knows, and that
// count when sdl12-compat last listed them; null elsewhere.
int (*sdl2_joystick_count)() = nullptr;
int listed_count = 0;

bool valid_index(int index) { return index >= 0 && index < max_pads; }

void open_listed_pads() {
  if (SDL_NumJoysticks() > 0) SDL_JoystickEventState(SDL_ENABLE);
  for (int i = 0; i < SDL_NumJoysticks() && i < max_pads; i++)
    if (!open_pad(i)) fprintf(stderr, "Couldn't open joystick %d: %s\n", i, SDL_GetError());
}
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
  for (auto& j : opened) j = nullptr;  // a joystick part started before is gone
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) {
    fprintf(stderr, "Couldn't initialize SDL_JOYSTICK: %s\n", SDL_GetError());
    return;
  }
#ifndef __EMSCRIPTEN__
  // The browser shows a pad only after its first button press: the page's
  // loop opens it then.
  open_listed_pads();
  sdl2_joystick_count = nullptr;
  if (is_sdl12_compat(*SDL_Linked_Version())) {
    // sdl12-compat keeps the library loaded; the handle is never closed.
    if (void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD))
      sdl2_joystick_count = reinterpret_cast<int (*)()>(dlsym(sdl2, "SDL_NumJoysticks"));
    if (sdl2_joystick_count) listed_count = sdl2_joystick_count();
  }
#endif
}

bool open_pad(int index) {
  if (!valid_index(index)) return false;
  if (!opened[index]) opened[index] = SDL_JoystickOpen(index);
  return opened[index] != nullptr;
}

void close_pad(int index) {
  if (!valid_index(index) || !opened[index]) return;
  SDL_JoystickClose(opened[index]);
  opened[index] = nullptr;
  let_go_of_pad(index);
}

bool pad_is_open(int index) { return valid_index(index) && opened[index] != nullptr; }

void follow_pads() {
  if (!sdl2_joystick_count || !SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  const int known = sdl2_joystick_count();
  if (known == listed_count) return;
  listed_count = known;
  // The restarted list numbers the pads afresh: what each held is let go.
  for (int i = 0; i < max_pads; i++) {
    close_pad(i);
    let_go_of_pad(i);
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) {
    fprintf(stderr, "Couldn't initialize SDL_JOYSTICK: %s\n", SDL_GetError());
    return;
  }
  open_listed_pads();
}
