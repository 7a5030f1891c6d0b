// The notice that saving is off (see save_notice.h).
#include "screens/save_notice.h"

#include "core/state.h"
#include "gfx/assets.h"
#include "platform/video.h"
#include "save/save_dir.h"
#include "texts.h"

namespace {
constexpr int notice_seconds = 5;
}  // namespace

bool save_notice_shown(int& frames_left) {
  if (take_saves_off_notice()) frames_left = notice_seconds * fps;
  if (frames_left <= 0) return false;
  frames_left--;
  return true;
}

void draw_save_notice() {
  font_small.set_alpha(255);
  font_small.style = 0;
  font_small.x = 0;
  font_small.y = static_cast<float>(screen_height() - font_small.line_height - 2 * scale);
  font_small.print(text::saves_off, text_align::centre, 0, 0);
}
