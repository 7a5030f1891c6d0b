// The notices that saving is off or that a save failed (see save_notice.h).
#include "screens/save_notice.h"

#include "core/pacing.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "platform/video.h"
#include "save/save_dir.h"
#include "texts.h"

namespace {
constexpr int notice_seconds = 5;
}  // namespace

bool save_notice_shown(int& frames_left, bool& failed) {
  // Saving off says more than one failed save: it wins when both are new.
  const bool save_failed = take_failed_save_notice();
  if (take_saves_off_notice()) {
    failed = false;
    frames_left = notice_seconds * get_frame_rate();
  } else if (save_failed) {
    failed = true;
    frames_left = notice_seconds * get_frame_rate();
  }
  if (frames_left <= 0) return false;
  frames_left--;
  return true;
}

void draw_save_notice(bool failed) {
  font_small.set_alpha(255);
  font_small.style = 0;
  font_small.x = 0;
  font_small.y =
      static_cast<float>(screen_height() - font_small.line_height - 2 * screen_scale());
  font_small.print(failed ? text::save_failed : text::saves_off, text_align::centre, 0, 0);
}
