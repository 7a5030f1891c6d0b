// Shared by the menu and screen tests: a game on the fixture media, running
// frames until a scene step is reached, and reading text off the screen
// (fixture glyphs are solid blocks, normal or highlighted).
#pragma once
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "harness/fixture_media.h"
#include "harness/harness.h"
#include "harness/play_game.h"
#include "harness/play_media.h"
#include "harness/scene_steps.h"
#include "platform/input.h"

namespace menu_test {

struct setup {
  int fade_off = 1;
  std::string cont;
  harness::play_device device;
  int sound_on = 1;
};

inline void start(const setup& s = setup()) {
  harness::menu_game g;
  g.device = s.device;
  g.options.fade_off = s.fade_off;
  g.options.sound_on = s.sound_on;
  g.cont = s.cont;
  harness::start_menu_game(g);
}

// Runs frames until a scene's step is reached; false after `limit`.
template <class Step>
bool reach(Step step, int limit = 400) {
  return harness::run_until([&] { return harness::at(step); }, limit) >= 0;
}

// Runs frames until page `p` of the page scene `scene` is at step `s`.
inline bool reach(scene_id scene, int p, page_step s, int limit = 400) {
  return harness::run_until([&] { return harness::at(scene, p, s); }, limit) >= 0;
}
// Runs frames until page `p` (from 0) of how to play is shown.
inline bool reach_help_page(int p) { return reach(scene_id::howtoplay, p, page_step::shown); }

// The live main menu, with the sequence played or skipped.
inline bool menu_live() { return reach(title_step::menu); }

// Colour inside the first glyph of a text drawn with its pen at (x, y).
inline Uint32 glyph_at(int x, int y) { return harness::pixel_rgb(x + 2, y + 4); }
// Glyph colours told apart loosely, so that they also hold on a display whose
// depth changed (the mode reset after a FullScreen change keeps the current
// depth, which may be a palette).
inline bool near(Uint32 a, Uint32 b) {
  for (int shift : {0, 8, 16}) {
    int d = static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255);
    if (d < -24 || d > 24) return false;
  }
  return true;
}
inline bool normal_text(int x, int y) { return near(glyph_at(x, y), harness::play_text_rgb); }
inline bool lit_text(int x, int y) { return near(glyph_at(x, y), harness::play_text_hi_rgb); }

// Width in pixels of a text in a fixture font (scale 1): glyph advance for
// every character but the space, which advances `space`.
inline int text_width(const std::string& text, int space) {
  int w = 0;
  for (char c : text) w += c == ' ' ? space : harness::play_glyph_w + 1;
  return w;
}

// The click sound: channel 1 is silenced first, then checked for playing.
inline void quiet_click_channel() { Mix_HaltChannel(1); }
inline bool click_heard() { return Mix_Playing(1) == 1; }

}  // namespace menu_test
