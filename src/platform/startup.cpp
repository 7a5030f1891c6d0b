// The platform's start-up, the one place that knows video and pads.
#include "platform/startup.h"

#include "platform/pad_maps.h"
#include "platform/pads.h"
#include "platform/video.h"

bool start_platform(const char* title, const device_config& device, bool full_screen) {
  pick_pad_kind(device.controls);
  const bool full =
      video_init(title, device.width, device.height, device.scale, full_screen);
  start_pads();
  return full;
}
