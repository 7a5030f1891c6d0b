// Frame pacing at a fixed period; lost time is not caught up.
#include "core/pacing.h"

#include <SDL.h>

namespace {
unsigned frame_period = frame_ms;  // ms
int frame_rate = 1000 / frame_ms;  // frames per second
unsigned frame_deadline = 0;  // SDL ticks, ms
}  // namespace

int set_frame_time(unsigned ms) {
  frame_period = ms;
  frame_rate = ms ? static_cast<int>(1000.0f / static_cast<float>(ms)) : 0;
  return frame_rate;
}

int get_frame_rate() { return frame_rate; }

int half_second_frames() { return frame_rate / 2; }

void start_frame_clock() { frame_deadline = SDL_GetTicks() + frame_period; }

unsigned frame_deadline_ticks() { return frame_deadline; }

unsigned frame_wait_ms(unsigned now) {
  // A frame that ends at or past its deadline sleeps not; as the wait is
  // measured after the frame's work, any lateness starts a new cadence.
  if (now >= frame_deadline) {
    frame_deadline = next_deadline(frame_deadline, now, frame_period, 0u);
    return 0;
  }
  unsigned wait = frame_deadline - now;
  if (wait > frame_period) {  // the tick counter went backwards
    wait = frame_period;
    frame_deadline = now + frame_period;
  } else {
    frame_deadline += frame_period;
  }
  return wait;
}

void wait_frame() {
  unsigned wait = frame_wait_ms(SDL_GetTicks());
  if (wait > 0) SDL_Delay(wait);
}
