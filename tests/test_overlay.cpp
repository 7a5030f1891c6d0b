// In-game buttons, hot keys and the YES/NO questions, played headless through
// real key, joystick and pointer events on every supported screen layout.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/scene_gra.h"
#include "game/undo.h"
#include "gfx/assets.h"
#include "harness/play_game.h"

using namespace harness;

namespace {
const std::string walk = harness::level_bytes({"S11111111G"});
const char* const ask_restart = "pytanie_are_you_sure_restart";
const char* const ask_quit = "pytanie_are_you_sure_quit";

// Joystick buttons of the actions that have no ordinary key.
constexpr int button_restart = 12, button_sound = 13, button_undo = 15, button_vol_up = 16,
              button_vol_down = 17;

void to_play() {
  level = 1;
  start_level();
  ASSERT_GE(run_until([] { return subphase == "faza6"; }, 400), 0);
}

// One step right, run to its end.
void step_right_once() {
  tap_key(SDLK_RIGHT);
  run_frames(8);
}

void press_button(int b) {
  push_joy_button(b, true);
  run_frames(1);
  push_joy_button(b, false);
  run_frames(1);
}

// What one frame with the pointer down at a point did.
enum class outcome { none, ask_restart, ask_quit, undo, sound, minimize };

outcome press_at(int x, int y) {
  const int undo_before = undo_top, sound_before = sound_on;
  push_mouse(x, y, true);
  run_frames(1);
  outcome o = outcome::none;
  if (subphase == ask_restart) o = outcome::ask_restart;
  if (subphase == ask_quit) o = outcome::ask_quit;
  if (undo_top < undo_before) o = outcome::undo;
  if (sound_on != sound_before) o = outcome::sound;
  if (suspended == 1) o = outcome::minimize;
  push_mouse(x, y, false);
  run_frames(1);
  subphase = "faza6";
  return o;
}

const char* name_of(outcome o) {
  const char* names[] = {"none", "ask_restart", "ask_quit", "undo", "sound", "minimize"};
  return names[static_cast<int>(o)];
}

// Widths of the fixture fonts' texts, pixels: blocks of 5 x scale plus one.
int glyphs(int n, int s) { return n * (play_glyph_w * s + 1); }

struct button {
  const char* name;
  int x, y, w, h;  // pixels
  outcome does;
};

struct layout {
  const char* name;
  play_device device;
  std::vector<button> buttons;
  int yes_x;  // pixels
};

// Button rectangles: the restart, quit and undo buttons as wide as their
// labels in font_verdana10 ("Restart" 7 glyphs, "Save & Quit" 9 glyphs and 2
// spaces, "Undo" 4 glyphs), one 16-pixel line high at scale 1.
std::vector<layout> layouts() {
  auto fixed = [](int s, int rx, int ry, int qx, int qy, int ux, int uy) {
    const int line = 16 * s;
    return std::vector<button>{
        {"restart", rx, ry, glyphs(7, s), line, outcome::ask_restart},
        {"quit", qx, qy, glyphs(9, s) + 2 * 4 * s, line, outcome::ask_quit},
        {"undo", ux, uy, glyphs(4, s), line, outcome::undo}};
  };
  const int sound_on_w1 = glyphs(7, 1) + 4, sound_on_w2 = glyphs(7, 2) + 8;
  std::vector<layout> all;
  all.push_back({"handheld_320x240", {3, 1, 320, 240}, fixed(1, 1, 1, 1, 17, 1, 225), 114});
  // 240 x 320: quit at the right end of the restart row, clear of the arrows.
  const int quit_w1 = glyphs(9, 1) + 2 * 4;
  all.push_back(
      {"touch_240x320", {1, 1, 240, 320}, fixed(1, 1, 241, 239 - quit_w1, 241, 1, 305), 72});
  all.back().buttons.push_back(
      {"sound", 240 - sound_on_w1, 305, sound_on_w1, 16, outcome::sound});
  all.back().buttons.push_back(
      {"minimize", 228 - glyphs(1, 1), 1, glyphs(1, 1), 11, outcome::minimize});
  all.back().buttons.push_back(
      {"close", 240 - glyphs(1, 1), 1, glyphs(1, 1), 11, outcome::ask_quit});
  all.push_back(
      {"desktop_800x600", {4, 2, 800, 600}, fixed(2, 620, 20, 620, 60, 620, 100), 310});
  all.back().buttons.push_back({"sound", 620, 140, sound_on_w2, 32, outcome::sound});
  all.push_back({"square_480x480", {4, 2, 480, 480}, fixed(2, 2, 2, 2, 34, 2, 450), 144});
  all.back().buttons.push_back(
      {"sound", 480 - sound_on_w2, 450, sound_on_w2, 32, outcome::sound});
  // 480 x 272: undo beside restart in the strip under the board.
  all.push_back({"wide_480x272", {5, 1, 480, 272}, fixed(1, 1, 241, 1, 257, 120, 241), 190});
  return all;
}

void PrintTo(const layout& l, std::ostream* os) { *os << l.name; }

class Layout : public ::testing::TestWithParam<layout> {
 protected:
  void SetUp() override {
    start_play_game(GetParam().device, {walk});
    to_play();
    step_right_once();
    step_right_once();
    ASSERT_EQ(undo_top, 2);
  }
};
}  // namespace

TEST_P(Layout, EveryButtonIsHitInsideItsRectangleOnly) {
  for (const auto& b : GetParam().buttons) {
    SCOPED_TRACE(b.name);
    const struct {
      int x, y;
      bool hits;
    } points[] = {{b.x + 1, b.y + 1, true},       {b.x + b.w - 1, b.y + b.h - 1, true},
                  {b.x, b.y + 1, false},          {b.x + b.w, b.y + 1, false},
                  {b.x + 1, b.y, false},          {b.x + 1, b.y + b.h, false}};
    for (const auto& p : points) {
      const outcome got = press_at(p.x, p.y);
      EXPECT_STREQ(name_of(got), name_of(p.hits ? b.does : outcome::none))
          << "at " << p.x << "," << p.y;
    }
  }
}

TEST_P(Layout, TheAnswersOfTheQuestionAreClickable) {
  const int s = GetParam().device.scale, y = 146 * s + 1;
  const int yes = GetParam().yes_x + 1, no = GetParam().yes_x + 64 * s + 1;
  tap_key(SDLK_r);
  ASSERT_EQ(subphase, ask_restart);
  click(no, y);
  EXPECT_EQ(subphase, "faza6");
  EXPECT_EQ(undo_top, 2) << "NO keeps the play as it was";
  EXPECT_EQ(board[0][0], 0);

  tap_key(SDLK_r);
  click(yes, y);
  EXPECT_EQ(subphase, "faza1");
  EXPECT_EQ(undo_top, 0);
  EXPECT_EQ(board[0][0], cell_start);
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(layouts()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Buttons, PointerlessDevicesTestNoButtonAndOnlySomeDrawTheSoundSwitch) {
  start_play_game({2, 1, 320, 240}, {walk});
  to_play();
  step_right_once();
  EXPECT_STREQ(name_of(press_at(2, 2)), "none");    // restart on other devices
  EXPECT_STREQ(name_of(press_at(2, 226)), "none");  // undo
  // Only controls 1 and 4 draw "Sound On"; here the panel shows through.
  EXPECT_TRUE(same_color(pixel_rgb(318, 230), play_panel_right_rgb));
}

TEST(Buttons, TheSoundSwitchIsDrawnWithItsText) {
  start_play_game({4, 1, 320, 240}, {walk});
  to_play();
  run_frames(1);
  // Right-aligned, highlighted on the 240-high layout.
  const int w = glyphs(7, 1) + 4;
  EXPECT_TRUE(same_color(pixel_rgb(320 - w + 2, 228), play_text_hi_rgb));
  press_button(button_sound);
  run_frames(1);
  const int off_w = glyphs(8, 1) + 4;
  EXPECT_TRUE(same_color(pixel_rgb(320 - off_w + 2, 228), play_text_hi_rgb)) << "Sound Off";
}

TEST(Questions, RestartKeyOpensTheQuestionAndEnterAnswersYes) {
  start_play_game({3, 1, 320, 240}, {walk});
  to_play();
  step_right_once();
  press_button(button_restart);
  EXPECT_EQ(subphase, ask_restart) << "the press that opened it must not answer it";
  EXPECT_TRUE(same_color(pixel_rgb(5, 5), play_areyou_rgb)) << "the board is not drawn";
  // "ARE YOU SURE???" centred on the second line.
  const int sure_x = (320 - font_verdana12.TextWidth("ARE YOU SURE???")) / 2;
  EXPECT_TRUE(same_color(pixel_rgb(sure_x + 2, 102 + 5), play_text_rgb));
  EXPECT_TRUE(same_color(pixel_rgb(sure_x - 2, 102 + 5), play_areyou_rgb));
  // YES is highlighted when the question opens.
  EXPECT_TRUE(same_color(pixel_rgb(114 + 2, 146 + 5), play_text_hi_rgb));
  tap_key(SDLK_RETURN);
  EXPECT_EQ(subphase, "faza1");
  EXPECT_EQ(undo_top, 0);
  EXPECT_EQ(board[0][0], cell_start);
}

TEST(Questions, AHeldQuitKeyAnswersYesAtOnce) {
  start_play_game({3, 1, 320, 240}, {walk});
  write_file("media/cont.tll", "1");
  to_play();
  remove("media/opt.tll");
  push_key(SDLK_RETURN, true);
  run_frames(1);
  EXPECT_EQ(subphase, ask_quit);
  run_frames(1);
  EXPECT_EQ(phase, "intro");
  EXPECT_TRUE(file_exists("media/opt.tll"));
  EXPECT_EQ(read_file("media/cont.tll"), "1");
}

TEST(Questions, TheQuitQuestionByClicks) {
  start_play_game({3, 1, 320, 240}, {walk});
  write_file("media/cont.tll", "1");
  to_play();
  step_right_once();
  remove("media/opt.tll");
  const int no_x = 114 + 64 + 1, yes_x = 114 + 1, answer_y = 147;
  click(2, 18);  // the quit button, one line below restart
  ASSERT_EQ(subphase, ask_quit);
  click(no_x, answer_y);
  EXPECT_EQ(subphase, "faza6");
  EXPECT_EQ(undo_top, 1);
  EXPECT_FALSE(file_exists("media/opt.tll"));
  click(2, 18);
  click(yes_x, answer_y);
  EXPECT_EQ(phase, "intro");
  EXPECT_TRUE(file_exists("media/opt.tll"));
  EXPECT_EQ(read_file("media/cont.tll"), "1") << "save & quit does not write the saved game";
}

TEST(Questions, ArrowsMoveBetweenTheAnswersAndWrap) {
  start_play_game({3, 1, 320, 240}, {walk});
  to_play();
  step_right_once();
  const struct {
    const char* name;
    std::vector<SDLKey> keys;
    const char* result;  // sub-phase after the answer
  } cases[] = {
      {"right chooses NO", {SDLK_RIGHT}, "faza6"},
      {"left from YES wraps to NO", {SDLK_LEFT}, "faza6"},
      {"right twice wraps to YES", {SDLK_RIGHT, SDLK_RIGHT}, "faza1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tap_key(SDLK_q);
    ASSERT_EQ(subphase, ask_quit) << "Q opens the quit question";
    // Restart instead of quit so a YES keeps the game in this scene.
    subphase = ask_restart;
    for (SDLKey k : c.keys) tap_key(k);
    tap_key(SDLK_RETURN);
    EXPECT_EQ(subphase, c.result);
    if (subphase == "faza1") EXPECT_EQ(undo_top, 0);
    else EXPECT_EQ(undo_top, 1) << "NO leaves the undo stack alone";
  }
}

TEST(HotKeys, SoundSwitchAndVolumeLevels) {
  play_options opts;
  opts.music_level = 8;
  opts.sfx_level = 8;
  start_play_game({3, 1, 320, 240}, {walk}, opts);
  to_play();
  press_button(button_sound);
  EXPECT_EQ(sound_on, 0);
  EXPECT_EQ(music_volume, 0);
  EXPECT_EQ(Mix_Volume(1, -1), 0);
  press_button(button_vol_up);  // at the top: levels stay, sound comes back
  EXPECT_EQ(sound_on, 1);
  EXPECT_EQ(music_level, 8);
  EXPECT_EQ(sfx_volume, 128);
  press_button(button_sound);
  press_button(button_sound);
  EXPECT_EQ(sound_on, 1);
  EXPECT_EQ(music_volume, 128) << "switching twice gives the old volumes back";
  for (int i = 0; i < 10; i++) press_button(button_vol_down);
  EXPECT_EQ(music_level, 0);
  EXPECT_EQ(sfx_level, 0);
  EXPECT_EQ(sound_on, 1);
  EXPECT_EQ(Mix_Volume(2, -1), 0);
  press_button(button_vol_up);
  EXPECT_EQ(music_level, 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 16);
}

TEST(HotKeys, UndoByKeyAndButtonOnlyBetweenSteps) {
  start_play_game({3, 1, 320, 240}, {walk});
  to_play();
  press_button(button_undo);
  EXPECT_EQ(undo_top, 0) << "empty stack";
  step_right_once();
  step_right_once();
  // During a step undo is refused.
  push_key(SDLK_RIGHT, true);
  run_frames(2);
  push_key(SDLK_RIGHT, false);
  ASSERT_NE(move_dir, 0);
  tap_key(SDLK_u);
  EXPECT_EQ(undo_top, 3);
  run_frames(8);
  ASSERT_EQ(move_dir, 0);
  tap_key(SDLK_u);
  EXPECT_EQ(undo_top, 2);
  EXPECT_EQ(img_ja.x, 48.0f);
  EXPECT_EQ(board[2][0], 1);
  press_button(button_undo);
  EXPECT_EQ(undo_top, 1);
  EXPECT_STREQ(name_of(press_at(2, 226)), "undo");
  EXPECT_EQ(undo_top, 0);
  EXPECT_EQ(board[0][0], cell_start);
  EXPECT_EQ(img_ja.x, 0.0f);
}

TEST(HotKeys, BackquoteMinimizes) {
  start_play_game({3, 1, 320, 240}, {walk});
  to_play();
  push_key(SDLK_BACKQUOTE, true);
  run_frames(1);
  EXPECT_EQ(suspended, 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  push_key(SDLK_BACKQUOTE, false);
  run_frames(2);
  EXPECT_EQ(subphase, "faza6");
}
