// Phase "howtoplay": two pages of rules and a page with the keys of the
// configured device, turned one by one by any key, button or touch.
#include "audio/audio.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/input.h"
#include "platform/video.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

namespace {

// Two spaces in a row break the line.
constexpr const char* page1_text =
    "Your aim is to clear all the cells. You begin each level on the cell \"start\" and finish "
    "on the cell \"goal\". You can enter the field \"goal\" only after destroying all cells on "
    "the board. The number you can see on some cells shows how many times you must visit it "
    "to destroy the cell. (eg. leaving the cell with the number \"4\" makes it turn into "
    "\"3\"). On some cells you can see the arrows.  ";

constexpr const char* page2_text =
    "When you are in the \"arrow cell\" you can move only in the direction the arrow shows. "
    "When you leave that cell it will be destroyed. The last type of cells are teleports, "
    "which are in pairs - one of it will immediately send you to the second teleport cell "
    "(they work only once).";

// Key help by control type 1..5.
constexpr const char* key_help[] = {
    "Keys:  ----------------     Hard1 - restart  Hard2 - minimize game  Hard3 - save&quit  "
    "Hard4 - sound off",
    "Keys:  ----------------     1 - restart  3 - save&quit  7 - minimize game  9 - sound off  "
    "0 - undo move",
    "Keys:  ----------------     A - restart  START - save&quit  B - sound off  X - undo move",
    "Keys:  ----------------     ` - minimize game  R - restart level  Q - save&quit  U - undo "
    "move",
    "Keys:  ----------------     Triangle - restart  Circle - save&quit  Square - sound off",
};
constexpr int key_help_count = sizeof key_help / sizeof key_help[0];

// Pixels at scale 1.
constexpr int line_step = 12;
constexpr int bottom_y1 = 180, bottom_y2 = 192;

// One page being shown, and the sub-phase that builds the next one.
struct page_step {
  const char* shown;
  void (*draw)();
  const char* next;  // nullptr: back to the menu
};
constexpr page_step page_steps[] = {
    {"faza4", page1, "faza5"},
    {"faza7", page2, "faza8"},
    {"faza10", page3, nullptr},
};

// Fade-off skips the sub-phases that build and fade in a page.
struct skip {
  const char* from;
  const char* to;
};
constexpr skip fade_off_skips[] = {{"faza1", "faza4"}, {"faza5", "faza7"}, {"faza8", "faza10"}};

// Sub-phases that build the next page and start its transition.
struct build_step {
  const char* build;
  void (*draw)();
  const char* wait;
};
constexpr build_step build_steps[] = {{"faza5", page2, "faza6"}, {"faza8", page3, "faza9"}};

// The waits for a transition and where each leads.
constexpr skip waits[] = {{"faza1", "faza2"}, {"faza3", "faza4"}, {"faza6", "faza7"},
                          {"faza9", "faza10"}};

screens::fade_settings page_fade() { return {fade_blinds, fps / 2, rows_from_bottom, 20, screens::keep}; }

void bottom_lines() {
  font& f = font_small;
  f.y = static_cast<float>(bottom_y1 * scale);
  f.print("Click on the screen or press any", 1, 0, 0);
  f.y = static_cast<float>(bottom_y2 * scale);
  f.print("button key to continue", 1, 0, 0);
}

// Justified rules text between the page's edges.
void rules_page(const char* text) {
  const bool tall = screens::tall_layout(), wide = screens::wide_layout();
  const int left = (tall || wide) ? 80 : 30;
  const int right = tall ? 310 : wide ? 400 : 180;
  font& f = font_small;
  f.y = static_cast<float>((tall ? 40 : 4) * scale);
  f.style = 0;
  f.print_wrapped(text, line_step * scale, 3, left * scale, right * scale);
  bottom_lines();
}

// The page turns on a new press or touch; the next one needs a fresh press.
bool page_turned() {
  if (!screens::player_reacted()) return false;
  input.clear_keys();
  input.clear_pointer();
  input.debounce();
  screens::click_sound();
  return true;
}

void howtoplay_step() {
  for (const auto& w : waits) {
    if (subphase == w.from) {
      if (transition.finished) subphase = w.to;
      return;
    }
  }
  if (subphase == "faza2") {
    subphase = "faza3";
    if (screens::build_target(page1)) screens::start_fade(page_fade());
    return;
  }
  for (const auto& b : build_steps) {
    if (subphase == b.build) {
      img_title.draw();
      subphase = b.wait;
      if (screens::build_target(b.draw)) screens::start_fade(page_fade());
      return;
    }
  }
  for (const auto& p : page_steps) {
    if (subphase == p.shown) {
      img_title.draw();
      p.draw();
      if (!page_turned()) return;
      if (p.next) {
        subphase = p.next;
      } else {
        go_title();
      }
      return;
    }
  }
}

}  // namespace

void howtoplay_scene() {
  transition.paint_step();
  if (fade_off == 1) {
    for (const auto& s : fade_off_skips)
      if (subphase == s.from) subphase = s.to;
  }
  howtoplay_step();
  flip();
}

void page1() { rules_page(page1_text); }

void page2() { rules_page(page2_text); }

void page3() {
  const bool roomy = screens::tall_layout() || screens::wide_layout();
  font& f = font_small;
  f.x = static_cast<float>((roomy ? 80 : 30) * scale);
  f.y = static_cast<float>((roomy ? 40 : 4) * scale);
  f.style = 0;
  if (controls >= 1 && controls <= key_help_count)
    f.print_wrapped(key_help[controls - 1], line_step * scale, 0, 0, 0);
  bottom_lines();
}
