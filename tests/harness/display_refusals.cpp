// SDL_SetVideoMode and SDL_VideoModeOK as a display that refuses full screen
// or lists no modes would answer; otherwise SDL's own.
#include "harness/display_refusals.h"

#include <SDL.h>
#include <dlfcn.h>

namespace {
bool full_screen_refused = false;
bool no_modes_listed = false;

template <class Function>
Function sdl_own(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// True when the code at `address` belongs to this program, not to a library:
// SDL calls its own SDL_VideoModeOK inside SDL_SetVideoMode, and must get its
// own answers there.
bool in_program(void* address) {
  Dl_info caller, self;
  return dladdr(address, &caller) != 0 &&
         dladdr(reinterpret_cast<void*>(&in_program), &self) != 0 &&
         caller.dli_fbase == self.dli_fbase;
}
}  // namespace

namespace harness {
void refuse_full_screen(bool on) { full_screen_refused = on; }
void list_no_modes(bool on) { no_modes_listed = on; }
}  // namespace harness

extern "C" SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
  if (full_screen_refused && (flags & SDL_FULLSCREEN)) {
    SDL_SetError("No full screen mode of that size");
    return nullptr;
  }
  using set_mode = SDL_Surface* (*)(int, int, int, Uint32);
  static const set_mode own = sdl_own<set_mode>("SDL_SetVideoMode");
  return own(width, height, bpp, flags);
}

extern "C" int SDL_VideoModeOK(int width, int height, int bpp, Uint32 flags) {
  if (no_modes_listed && in_program(__builtin_return_address(0))) return 0;
  using mode_ok = int (*)(int, int, int, Uint32);
  static const mode_ok own = sdl_own<mode_ok>("SDL_VideoModeOK");
  return own(width, height, bpp, flags);
}
