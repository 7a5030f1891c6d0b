// The library's error text, which the browser's SDL does not keep: the game
// quotes it in its load and mode failures ("Couldn't load %s: %s").
#include <SDL.h>

#include <cstdarg>
#include <cstdio>

namespace {
char error_text[512] = "";
}

extern "C" {

void SDL_SetError(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  vsnprintf(error_text, sizeof error_text, fmt, args);
  va_end(args);
}

const char* SDL_GetError(void) { return error_text; }

void SDL_ClearError(void) { error_text[0] = '\0'; }

}  // extern "C"
