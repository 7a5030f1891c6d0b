// The notices that saving is off or that a save failed (see save_notice.h).
#include "screens/save_notice.h"

#include "core/state.h"
#include "gfx/assets.h"
#include "platform/video.h"
#include "save/save_dir.h"
#include "texts.h"

namespace {
constexpr int notice_seconds = 5;
int frames_left = 0;  // frames the notice is still shown
const char* shown = text::saves_off;
}  // namespace

void draw_save_notice() {
  // Saving off says more than one failed save: it wins when both are new.
  const bool failed = take_failed_save_notice();
  if (take_saves_off_notice()) {
    shown = text::saves_off;
    frames_left = notice_seconds * fps;
  } else if (failed) {
    shown = text::save_failed;
    frames_left = notice_seconds * fps;
  }
  if (frames_left <= 0) return;
  frames_left--;
  font_small.set_alpha(255);
  font_small.style = 0;
  font_small.x = 0;
  font_small.y = static_cast<float>(screen_height() - font_small.line_height - 2 * scale);
  font_small.print(shown, text_align::centre, 0, 0);
}

void clear_save_notice() { frames_left = 0; }
