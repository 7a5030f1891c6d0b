// A display that refuses what some real ones refuse, on top of SDL's dummy
// driver: full screen, or the listing of any mode. Every test program has the
// interposed SDL_SetVideoMode and SDL_VideoModeOK, which pass each call on to
// SDL while nothing is refused; reset_game (fresh_state.h) turns both off.
#pragma once

namespace harness {

// While on, SDL_SetVideoMode fails for any request with SDL_FULLSCREEN.
void refuse_full_screen(bool on);
// While on, SDL_VideoModeOK answers 0 (no such mode listed) to the game for
// every mode; SDL_SetVideoMode, which asks it too, still gets SDL's answers.
void list_no_modes(bool on);

}  // namespace harness
