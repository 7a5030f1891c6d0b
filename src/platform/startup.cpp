// The platform's start-up, the one place that knows video and pads.
#include "platform/startup.h"

#include "platform/pad_maps.h"
#include "platform/pads.h"
#include "platform/video.h"

bool start_platform(const char* title, int width, int height, bool full_screen, int controls) {
  pick_pad_kind(controls);
  const bool full = video_init(title, width, height, full_screen);
  start_pads();
  return full;
}
