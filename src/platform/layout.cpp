#include "platform/layout.h"

#include "platform/video.h"

const layout::screen_layout& screen_layout() {
  const int w = screen_width(), h = screen_height();
  for (const auto& l : layout::layouts)
    if (l.screen.x == w && l.screen.y == h) return l;
  return layout::layouts[sizeof layout::layouts / sizeof layout::layouts[0] - 1];
}
