// The browser's game pads, opened when they appear, closed when they go and
// asked every frame.
#include "web/web_pad.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/pad_maps.h"
#include "platform/pads.h"

void follow_pad() {
  // The Gamepad API's slots that hold a pad, one bit each: a pad keeps its
  // slot while connected, and a pad that goes away leaves its slot empty.
  const int present = EM_ASM_INT({
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var bits = 0;
    for (var i = 0; i < pads.length && i < $0; i++)
      if (pads[i] && pads[i].connected !== false) bits |= 1 << i;
    return bits;
  }, max_pads);
  for (int i = 0; i < max_pads; i++) {
    const bool here = (present >> i) & 1;
    // A pad gone sends no release: closing it lets go of what it held. (The
    // browser's SDL would also stop asking the pads after it.)
    if (!here) {
      close_pad(i);
    } else if (!pad_is_open(i) && open_pad(i)) {
      SDL_JoystickEventState(SDL_ENABLE);
    }
  }
  // The browser's SDL looks at the pads in its event poll only when SDL_Init
  // itself was given the joystick; the game starts it separately.
  SDL_JoystickUpdate();
}
