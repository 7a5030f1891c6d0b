// In-game buttons, hot keys and the YES/NO questions, played headless through
// real key, joystick and pointer events on every supported screen layout: a
// click on each text the game draws over the play or the question acts.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/play_scene.h"
#include "gfx/assets.h"
#include "harness/harness.h"
#include "harness/play_game.h"
#include "harness/scene_steps.h"
#include "platform/video.h"
#include "program/scenes.h"

using namespace harness;

namespace {
const std::string walk = harness::level_bytes({"S11111111G"});

// Joystick buttons of the actions that have no ordinary key.
constexpr int button_restart = 12, button_sound = 13, button_undo = 15, button_vol_up = 16,
              button_vol_down = 17;

void to_play() {
  harness::play().number = 1;
  enter_scene(harness::game(), scene_id::play);
  ASSERT_GE(run_until([] { return harness::game().play_at == play_step::playing; }, 400), 0);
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

// What one frame with a pointer button or a joystick button down did.
enum class outcome { none, ask_restart, ask_quit, undo, sound, minimize };

// `push(down)` pushes the press or the release.
template <class Push>
outcome press_with(Push push) {
  const int undo_before = harness::play().history.steps(),
            sound_before = harness::game().settings.sound_on;
  push(true);
  run_frames(1);
  outcome o = outcome::none;
  if (harness::game().play_at == play_step::ask_restart) o = outcome::ask_restart;
  if (harness::game().play_at == play_step::ask_quit) o = outcome::ask_quit;
  if (harness::play().history.steps() < undo_before) o = outcome::undo;
  if (harness::game().settings.sound_on != sound_before) o = outcome::sound;
  if (suspended == 1) o = outcome::minimize;
  push(false);
  run_frames(1);
  harness::game().play_at = play_step::playing;
  return o;
}

outcome press_at(int x, int y) {
  return press_with([=](bool down) { push_mouse(x, y, down); });
}

outcome press_joy(int b) {
  return press_with([=](bool down) { push_joy_button(b, down); });
}

const char* name_of(outcome o) {
  const char* names[] = {"none", "ask_restart", "ask_quit", "undo", "sound", "minimize"};
  return names[static_cast<int>(o)];
}

// A text the game drew in the fixture fonts: the box around ink of one line
// whose glyphs and words lie at most `gap` pixels apart. Pixels.
struct drawn_text {
  int x0, y0, x1, y1;  // inclusive
  int mid_x() const { return (x0 + x1) / 2; }
  int mid_y() const { return (y0 + y1) / 2; }
};

// Every text on the screen, in either glyph colour, top to bottom.
std::vector<drawn_text> drawn_texts(int gap) {
  const int W = screen_width(), H = screen_height();
  std::vector<char> ink(static_cast<size_t>(W) * H), seen(ink.size());
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      const Uint32 c = pixel_rgb(x, y);
      ink[y * W + x] = same_color(c, play_text_rgb) || same_color(c, play_text_hi_rgb);
    }
  std::vector<drawn_text> texts;
  for (int start = 0; start < W * H; start++) {
    if (!ink[start] || seen[start]) continue;
    drawn_text t = {start % W, start / W, start % W, start / W};
    std::vector<int> todo = {start};
    seen[start] = 1;
    while (!todo.empty()) {
      const int p = todo.back();
      todo.pop_back();
      const int px = p % W, py = p / W;
      t.x0 = std::min(t.x0, px);
      t.x1 = std::max(t.x1, px);
      t.y0 = std::min(t.y0, py);
      t.y1 = std::max(t.y1, py);
      for (int y = std::max(0, py - 1); y <= std::min(H - 1, py + 1); y++)
        for (int x = std::max(0, px - gap); x <= std::min(W - 1, px + gap); x++)
          if (ink[y * W + x] && !seen[y * W + x]) {
            seen[y * W + x] = 1;
            todo.push_back(y * W + x);
          }
    }
    texts.push_back(t);
  }
  return texts;
}

struct device_case {
  const char* name;
  play_device device;
  std::multiset<std::string> buttons;  // what the texts drawn over the play do
};

const device_case device_cases[] = {
    {"handheld_320x240", {3, 1, 320, 240}, {}},
    {"touch_240x320", {1, 1, 240, 320}, {"sound", "minimize", "ask_quit"}},
    {"desktop_800x600", {4, 2, 800, 600}, {"sound"}},
    {"square_480x480", {4, 2, 480, 480}, {"sound"}},
    {"wide_480x272", {5, 1, 480, 272}, {}},
};

void PrintTo(const device_case& d, std::ostream* os) { *os << d.name; }

class DrawnButtons : public ::testing::TestWithParam<device_case> {
 protected:
  void SetUp() override {
    start_play_game(GetParam().device, {walk});
    to_play();
    step_right_once();
    step_right_once();
    ASSERT_EQ(harness::play().history.steps(), 2);
  }
  // Words lie a space (and a glyph's spacing) apart, the touch screen's "_"
  // and "X" further.
  int gap() const { return 6 * GetParam().device.scale; }
};

}  // namespace

TEST_P(DrawnButtons, AClickOnEveryTextDrawnOverThePlayHitsItsButton) {
  run_frames(1);
  std::multiset<std::string> did;
  for (const drawn_text& t : drawn_texts(gap())) {
    const outcome o = press_at(t.mid_x(), t.mid_y());
    EXPECT_NE(o, outcome::none) << "text at " << t.x0 << "," << t.y0;
    did.insert(name_of(o));
  }
  EXPECT_EQ(did, GetParam().buttons);
}

TEST_P(DrawnButtons, AClickOnEachDrawnAnswerAnswersTheQuestion) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "YES" : "NO");
    tap_key(SDLK_r);
    ASSERT_EQ(harness::game().play_at, play_step::ask_restart);
    // The lowest row holds "YES", "/" and "NO", left to right.
    std::vector<drawn_text> row;
    for (const drawn_text& t : drawn_texts(gap())) {
      if (!row.empty() && t.y0 > row.back().y0) row.clear();
      if (row.empty() || t.y0 == row.back().y0) row.push_back(t);
    }
    ASSERT_EQ(row.size(), 3u);
    std::sort(row.begin(), row.end(), [](const drawn_text& a, const drawn_text& b) { return a.x0 < b.x0; });
    const drawn_text& answer = yes ? row.front() : row.back();
    click(answer.mid_x(), answer.mid_y());
    if (yes) {
      EXPECT_EQ(harness::game().play_at, play_step::intro_in);
      EXPECT_EQ(harness::play().history.steps(), 3) << "the start follows the two steps kept";
      EXPECT_EQ(harness::play().board()[0][0], cell_start);
    } else {
      EXPECT_EQ(harness::game().play_at, play_step::playing);
      EXPECT_EQ(harness::play().history.steps(), 2) << "NO keeps the play as it was";
      EXPECT_EQ(harness::play().board()[0][0], 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawnButtons, ::testing::ValuesIn(device_cases),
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

TEST(Questions, RestartKeyOpensTheQuestionAndEnterAnswersYes) {
  start_play_game({3, 1, 320, 240}, {walk});
  to_play();
  step_right_once();
  press_button(button_restart);
  EXPECT_EQ(harness::game().play_at, play_step::ask_restart)
      << "the press that opened it must not answer it";
  EXPECT_TRUE(same_color(pixel_rgb(5, 5), play_question_rgb)) << "the board is not drawn";
  // "ARE YOU SURE???" centred on the second line.
  const int sure_x = (320 - font_large.text_width("ARE YOU SURE???")) / 2;
  EXPECT_TRUE(same_color(pixel_rgb(sure_x + 2, 102 + 5), play_text_rgb));
  EXPECT_TRUE(same_color(pixel_rgb(sure_x - 2, 102 + 5), play_question_rgb));
  // YES is highlighted when the question opens.
  EXPECT_TRUE(same_color(pixel_rgb(114 + 2, 146 + 5), play_text_hi_rgb));
  tap_key(SDLK_RETURN);
  EXPECT_EQ(harness::game().play_at, play_step::intro_in);
  EXPECT_EQ(harness::play().board()[0][0], cell_start);
  EXPECT_EQ(harness::play().history.steps(), 2) << "the start follows the step kept";
}

// A press lasts several frames: the held quit key opens the question and
// leaves it to the next press, which takes the lit YES.
TEST(Questions, AHeldQuitKeyWaitsForTheNextPressToSaveAndQuit) {
  start_play_game({3, 1, 320, 240}, {walk});
  write_file("media/cont.tll", "1");
  to_play();
  remove("media/opt.tll");
  push_key(SDLK_RETURN, true);
  run_frames(1);
  EXPECT_EQ(harness::game().play_at, play_step::ask_quit);
  run_frames(3);
  EXPECT_EQ(harness::game().play_at, play_step::ask_quit);
  EXPECT_FALSE(file_exists("media/opt.tll"));
  push_key(SDLK_RETURN, false);
  run_frames(1);
  tap_key(SDLK_RETURN);
  EXPECT_EQ(current_scene, scene_id::title);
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
  ASSERT_EQ(harness::game().play_at, play_step::ask_quit);
  click(no_x, answer_y);
  EXPECT_EQ(harness::game().play_at, play_step::playing);
  EXPECT_EQ(harness::play().history.steps(), 1);
  EXPECT_FALSE(file_exists("media/opt.tll"));
  click(2, 18);
  click(yes_x, answer_y);
  EXPECT_EQ(current_scene, scene_id::title);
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
    play_step result;  // step after the answer
  } cases[] = {
      {"right chooses NO", {SDLK_RIGHT}, play_step::playing},
      {"left from YES wraps to NO", {SDLK_LEFT}, play_step::playing},
      {"right twice wraps to YES", {SDLK_RIGHT, SDLK_RIGHT}, play_step::intro_in},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tap_key(SDLK_q);
    ASSERT_EQ(harness::game().play_at, play_step::ask_quit) << "Q opens the quit question";
    // Restart instead of quit so a YES keeps the game in this scene.
    harness::game().play_at = play_step::ask_restart;
    for (SDLKey k : c.keys) tap_key(k);
    tap_key(SDLK_RETURN);
    EXPECT_EQ(harness::game().play_at, c.result);
    if (harness::game().play_at == play_step::intro_in)
      EXPECT_EQ(harness::play().history.steps(), 2);
    else EXPECT_EQ(harness::play().history.steps(), 1) << "NO leaves the history alone";
  }
}

TEST(HotKeys, SoundSwitchAndVolumeLevels) {
  play_options opts;
  opts.music_level = 8;
  opts.sfx_level = 8;
  start_play_game({3, 1, 320, 240}, {walk}, opts);
  to_play();
  press_button(button_sound);
  EXPECT_EQ(harness::game().settings.sound_on, 0);
  EXPECT_EQ(music_volume, 0);
  EXPECT_EQ(Mix_Volume(1, -1), 0);
  press_button(button_vol_up);  // at the top: levels stay, sound comes back
  EXPECT_EQ(harness::game().settings.sound_on, 1);
  EXPECT_EQ(harness::game().settings.music_level, 8);
  EXPECT_EQ(sfx_volume, 128);
  press_button(button_sound);
  press_button(button_sound);
  EXPECT_EQ(harness::game().settings.sound_on, 1);
  EXPECT_EQ(music_volume, 128) << "switching twice gives the old volumes back";
  for (int i = 0; i < 10; i++) press_button(button_vol_down);
  EXPECT_EQ(harness::game().settings.music_level, 0);
  EXPECT_EQ(harness::game().settings.sfx_level, 0);
  EXPECT_EQ(harness::game().settings.sound_on, 1);
  EXPECT_EQ(Mix_Volume(2, -1), 0);
  press_button(button_vol_up);
  EXPECT_EQ(harness::game().settings.music_level, 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 16);
}

TEST(HotKeys, UndoByKeyAndButtonOnlyBetweenSteps) {
  start_play_game({3, 1, 320, 240}, {walk});
  to_play();
  press_button(button_undo);
  EXPECT_EQ(harness::play().history.steps(), 0) << "empty stack";
  step_right_once();
  step_right_once();
  // During a step undo is refused.
  push_key(SDLK_RIGHT, true);
  run_frames(2);
  push_key(SDLK_RIGHT, false);
  ASSERT_NE(harness::play().step.dir, 0);
  tap_key(SDLK_u);
  run_frames(8);
  ASSERT_EQ(harness::play().step.dir, 0);
  EXPECT_EQ(harness::play().history.steps(), 3) << "the step under way was not undone";
  tap_key(SDLK_u);
  EXPECT_EQ(harness::play().history.steps(), 2);
  EXPECT_EQ(img_marker.x, 48.0f);
  EXPECT_EQ(harness::play().board()[2][0], 1);
  press_button(button_undo);
  EXPECT_EQ(harness::play().history.steps(), 1);
  EXPECT_STREQ(name_of(press_at(2, 226)), "undo");
  EXPECT_EQ(harness::play().history.steps(), 0);
  EXPECT_EQ(harness::play().board()[0][0], cell_start);
  EXPECT_EQ(img_marker.x, 0.0f);
}

// The buttons the key help and the bundle's README name, on the handheld's
// usual numbering, and what each must do in play. X (14) undoes as Y (15)
// does, so the help's "X - undo move" holds however a device names them. The
// README's line for the button names that action too.
TEST(HotKeys, EveryButtonTheHelpNamesReachesItsActionInPlay) {
  const struct {
    const char* name;
    int button;
    outcome does;
    const char* readme;  // the README's words for it in play
  } rows[] = {
      {"A", 12, outcome::ask_restart, "restart the level"},
      {"B", 13, outcome::sound, "sound on / off"},
      {"X", 14, outcome::undo, "undo a step"},
      {"Y", 15, outcome::undo, "undo a step"},
      {"START", 8, outcome::ask_quit, "save & quit to the menu (in play)"},
  };
  const std::string readme =
      read_file(std::string(TESS_SOURCE_DIR) + "/content/bundle/README.txt.in");
  start_play_game({3, 1, 320, 240}, {walk});
  to_play();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    step_right_once();  // a step to undo
    EXPECT_STREQ(name_of(press_joy(r.button)), name_of(r.does));
    // A README line "  <buttons>   <words>" whose buttons include this one.
    bool named = false;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);) {
      const size_t words = line.find(r.readme);
      if (words == std::string::npos) continue;
      std::istringstream buttons(line.substr(0, words));
      for (std::string b; buttons >> b;) named = named || b == r.name;
    }
    EXPECT_TRUE(named) << "README.txt.in has no line \"" << r.name << " ... " << r.readme << "\"";
  }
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
  EXPECT_EQ(harness::game().play_at, play_step::playing);
}
