// Frame pacing: a fixed frame period, slept out with SDL_Delay, never spun.
#pragma once

// The game's frame period: 20 frames a second.
constexpr unsigned frame_ms = 50;
// Sets the frame period in milliseconds; returns the derived frames per
// second (1000.0f / ms truncated).
int set_frame_time(unsigned ms);
// Frames per second of the period set (20 before any is set).
int get_frame_rate();
// Half a second at the current frame rate, frames: the input lockout after a
// handled press.
int half_second_frames();
// The late-frame rule of every main loop: the deadline that follows a frame
// whose deadline was `deadline`, seen at `now` (ms on one clock). A frame
// more than `grace` ms past its deadline starts a new cadence one period from
// now, so lost time is never caught up; any other frame keeps the cadence.
template <class Ms>
constexpr Ms next_deadline(Ms deadline, Ms now, Ms period, Ms grace) {
  return now > deadline && now - deadline > grace ? now + period : deadline + period;
}
// Deadline of the first frame: now + period.
void start_frame_clock();
// Ends the frame: sleeps until the deadline (see frame_wait_ms).
void wait_frame();
// The arithmetic of wait_frame for the tick value `now`: advances the deadline
// and returns the milliseconds to sleep (0 for a late frame).
unsigned frame_wait_ms(unsigned now);
// Deadline of the current frame, SDL ticks (for tests).
unsigned frame_deadline_ticks();
