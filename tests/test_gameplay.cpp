// The gameplay scene played headless through real key and pointer events: the
// level opening and its wait, steps, completion, the last level and the lost
// level.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio/audio.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/play_scene.h"
#include "gfx/assets.h"
#include "harness/harness.h"
#include "gfx/fade.h"
#include "harness/play_game.h"
#include "harness/scene_steps.h"
#include "program/app.h"
#include "program/scenes.h"
#include "test_rules_boards.h"

using namespace harness;

namespace {
const play_device handheld{3, 1, 320, 240};
const play_device touch{1, 1, 240, 320};  // with the on-screen arrows
const std::string empty_level = harness::level_bytes({});
// Three steps right finish it.
const std::string short_walk = harness::level_bytes({"S11G"});
// A long row: eight steps right reach the goal's neighbour.
const std::string long_walk = harness::level_bytes({"S11111111G"});
// One step right leaves the marker with no way on.
const std::string dead_end = harness::level_bytes({"S1", "", "G"});

// Level `n` from its start to the first play frame (not yet run).
void play_level(int n) {
  harness::play().number = n;
  enter_scene(harness::game(), scene_id::play);
  ASSERT_GE(run_until([] { return harness::game().play_at == play_step::playing; }, 400), 0);
}

// The step each frame acts on, as runs of (step, frames).
std::vector<std::pair<play_step, int>> record_steps(int frames) {
  std::vector<std::pair<play_step, int>> runs;
  for (int i = 0; i < frames; i++) {
    if (runs.empty() || runs.back().first != harness::game().play_at)
      runs.push_back({harness::game().play_at, 0});
    runs.back().second++;
    run_frames(1);
  }
  return runs;
}

Mix_Chunk* last_on_channel_2() { return Mix_GetChunk(2); }

Uint32 marker_pixel() {
  return pixel_rgb(static_cast<int>(img_marker.x) + 12, static_cast<int>(img_marker.y) + 12);
}
}  // namespace

TEST(Opening, RunsEverySubphaseInItsFramesWithItsSounds) {
  start_play_game(handheld, {short_walk});
  ASSERT_NE(effect_sound(effect::level_intro).chunk, nullptr) << "the mixer did not open";
  harness::play().number = 1;
  enter_scene(harness::game(), scene_id::play);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(last_on_channel_2(), effect_sound(effect::level_intro).chunk);

  // The intro picture comes in over 21 steps; then it stays with the number.
  auto runs = record_steps(21 + 91);
  EXPECT_TRUE(same_color(pixel_rgb(5, 5), play_level_rgb));
  EXPECT_TRUE(same_color(pixel_rgb(160, 150), play_text_rgb)) << "level number not centred";
  runs = [&] {
    auto more = record_steps(1 + 21 + 21);
    runs.insert(runs.end(), more.begin(), more.end());
    return runs;
  }();
  using step = play_step;
  const std::vector<std::pair<play_step, int>> expected = {{step::intro_in, 21},
                                                           {step::intro_wait, 91},
                                                           {step::backdrop_next, 1},
                                                           {step::backdrop_in, 21},
                                                           {step::board_in, 21}};
  EXPECT_EQ(runs, expected);
  EXPECT_EQ(last_on_channel_2(), effect_sound(effect::backdrop).chunk);

  // The board came in without the marker; the first play frame adds it.
  EXPECT_TRUE(same_color(pixel_rgb(12, 12), play_tile_rgb(1, cell_start)));
  EXPECT_EQ(harness::game().play_at, play_step::playing);
  run_frames(1);
  EXPECT_TRUE(same_color(pixel_rgb(12, 12), play_marker_rgb(0)));
}

TEST(Opening, WithoutTransitionsShowsTheIntroAtOnceAndThePlayAfterTheWait) {
  play_options no_fades;
  no_fades.fade_off = 1;
  start_play_game(handheld, {short_walk}, no_fades);
  harness::play().number = 1;
  enter_scene(harness::game(), scene_id::play);
  run_frames(1);
  EXPECT_EQ(harness::game().play_at, play_step::intro_wait);
  EXPECT_TRUE(same_color(pixel_rgb(5, 5), play_level_rgb));
  auto runs = record_steps(91);
  const std::vector<std::pair<play_step, int>> expected = {{play_step::intro_wait, 90},
                                                           {play_step::backdrop_next, 1}};
  EXPECT_EQ(runs, expected);
  EXPECT_EQ(harness::game().play_at, play_step::playing);
  EXPECT_TRUE(same_color(pixel_rgb(12, 12), play_marker_rgb(0)));
  EXPECT_TRUE(same_color(pixel_rgb(36, 12), play_tile_rgb(1, 1)));
  EXPECT_EQ(last_on_channel_2(), effect_sound(effect::level_intro).chunk) << "the backdrop sound played";
}

TEST(Opening, KeyOrPointerEndsTheWait) {
  start_play_game(handheld, {short_walk});
  struct reaction {
    const char* name;
    void (*act)();
  };
  const reaction reactions[] = {
      {"key during the intro transition", [] { push_key(SDLK_a, true); }},
      {"pointer held", [] { push_mouse(300, 200, true); }},
  };
  for (const auto& r : reactions) {
    SCOPED_TRACE(r.name);
    harness::play().number = 1;
    enter_scene(harness::game(), scene_id::play);
    run_frames(5);
    r.act();
    ASSERT_GE(run_until([] { return harness::game().play_at == play_step::intro_wait; }, 40), 0);
    run_frames(1);
    EXPECT_EQ(harness::game().play_at, play_step::backdrop_next)
        << "the wait did not end at its first frame";
    push_key(SDLK_a, false);
    push_mouse(300, 200, false);
    run_frames(2);
  }
}

TEST(Steps, AStepTakesEightFramesWithItsPixelsAndMarkerFrames) {
  start_play_game(handheld, {long_walk});
  play_level(1);
  push_key(SDLK_RIGHT, true);
  const int drawn_frames[8] = {0, 0, 0, 1, 1, 1, 1, 2};
  for (int f = 1; f <= 8; f++) {
    run_frames(1);
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_EQ(img_marker.x, 3.0f * f);
    EXPECT_EQ(img_marker.y, 0.0f);
    // The marker is drawn at its pixel position with its walking frame.
    EXPECT_TRUE(same_color(pixel_rgb(3 * f + play_marker_border, 12),
                           play_marker_rgb(drawn_frames[f - 1])));
  }
  EXPECT_EQ(harness::play().step.dir, 0);
  EXPECT_EQ(harness::play().board()[0][0], 0) << "the start cell breaks when left";
}

TEST(Steps, AHeldKeyWalksOnATappedKeyStepsOnce) {
  start_play_game(handheld, {long_walk});
  play_level(1);
  tap_key(SDLK_RIGHT);
  run_frames(20);
  EXPECT_EQ(img_marker.x, 24.0f);
  push_key(SDLK_RIGHT, true);
  run_frames(16);
  EXPECT_EQ(img_marker.x, 72.0f) << "the next step starts in the frame after one ends";
  push_key(SDLK_RIGHT, false);
  run_frames(20);
  EXPECT_EQ(img_marker.x, 72.0f) << "the walk goes on after the key is up";
  EXPECT_EQ(harness::play().history.steps(), 3);
}

// The play scene keeps its level in the game value it is handed: a value the
// test makes plays a step, and the program's own value is left as it was.
TEST(Steps, TheSceneWorksOnTheGameValueItIsHanded) {
  start_play_game(handheld, {long_walk});
  const std::string program_board = text_of(harness::play().board());
  game_state mine = harness::game();  // the levels as read at start-up
  mine.play.number = 1;
  enter_scene(mine, scene_id::play);
  for (int i = 0; i < 400 && mine.play_at != play_step::playing; i++) loop_pass(mine, false);
  ASSERT_EQ(mine.play_at, play_step::playing);
  push_key(SDLK_RIGHT, true);
  loop_pass(mine, false);
  push_key(SDLK_RIGHT, false);
  for (int i = 0; i < 10; i++) loop_pass(mine, false);
  EXPECT_EQ(mine.play.history.steps(), 1);
  EXPECT_EQ(mine.play.marker().x, 1);
  EXPECT_EQ(mine.play.board()[0][0], 0) << "the start broke in the value played";
  EXPECT_EQ(harness::play().history.states.size(), 1u);
  EXPECT_EQ(text_of(harness::play().board()), program_board);
  EXPECT_EQ(harness::game().play_at, play_step::intro_in) << "its play scene never ran";
}

TEST(Steps, ARefusedKeyPassesOnToTheNext) {
  start_play_game(handheld, {long_walk});
  play_level(1);
  push_key(SDLK_DOWN, true);  // down is refused: no cell below the start
  push_key(SDLK_RIGHT, true);
  run_frames(2);
  EXPECT_EQ(harness::play().step.dir, dir_right);
  push_key(SDLK_DOWN, false);
  push_key(SDLK_RIGHT, false);
  run_frames(10);
  EXPECT_EQ(harness::play().history.steps(), 1) << "a refused step records nothing";
}

// A held key and a held on-screen arrow both ask for a step when the marker
// comes to rest: the key is taken, the arrow dropped, and the step is one undo
// entry, so each undo takes back one step.
TEST(Steps, AKeyAndAnArrowInOneFrameTakeOneStepWithOneUndoEntry) {
  start_play_game(touch, {harness::level_bytes({"S11", ".1"})});
  play_level(1);
  const std::string at_start = text_of(harness::play().board());
  push_key(SDLK_RIGHT, true);
  run_frames(1);
  push_mouse(88 + 29, 283 + 16, true);  // the down arrow, held through the step
  ASSERT_GE(run_until([] { return harness::play().step.dir == 0; }, 20), 0);
  ASSERT_EQ(harness::play().marker().x, 1);
  ASSERT_EQ(harness::play().history.steps(), 1);
  const std::string before = text_of(harness::play().board());
  const cell_pos at = harness::play().marker();

  run_frames(1);  // both held: the key right, the arrow down
  EXPECT_EQ(harness::play().step.dir, dir_right) << "the key is taken before the arrow";
  push_key(SDLK_RIGHT, false);
  push_mouse(88 + 29, 283 + 16, false);
  ASSERT_GE(run_until([] { return harness::play().step.dir == 0; }, 20), 0);
  EXPECT_EQ(harness::play().history.steps(), 2) << "one step, one undo entry";
  harness::play().history.undo();
  EXPECT_EQ(text_of(harness::play().board()), before);
  EXPECT_EQ(harness::play().marker().x, at.x);
  EXPECT_EQ(harness::play().marker().y, at.y);
  harness::play().history.undo();
  EXPECT_EQ(text_of(harness::play().board()), at_start)
      << "the second undo takes back the first step";
  EXPECT_EQ(harness::play().marker().x, 0);
}

TEST(Completion, SavesTheNextLevelAndStartsItsIntro) {
  start_play_game(handheld, {empty_level, empty_level, empty_level, empty_level, short_walk,
                             long_walk});
  play_level(5);
  remove("media/opt.tll");
  push_key(SDLK_RIGHT, true);
  ASSERT_GE(run_until([] { return harness::play().number == 6; }, 40), 0);
  push_key(SDLK_RIGHT, false);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(harness::game().play_at, play_step::intro_in);
  EXPECT_EQ(read_file("media/cont.tll"), "6");
  EXPECT_TRUE(file_exists("media/opt.tll"));
  EXPECT_EQ(harness::play().board()[9][0], cell_goal) << "level 6 is on the board";
  EXPECT_EQ(harness::play().history.steps(), 0);
  EXPECT_EQ(last_on_channel_2(), effect_sound(effect::level_intro).chunk);
}

TEST(Completion, TheLastLevelLeadsToTheEndAndKeepsTheSave) {
  std::vector<std::string> levels(80, empty_level);
  levels[79] = short_walk;
  start_play_game(handheld, levels);
  write_file("media/cont.tll", "80");
  play_level(80);
  push_key(SDLK_RIGHT, true);
  ASSERT_GE(run_until([] { return current_scene != scene_id::play; }, 40), 0);
  EXPECT_EQ(current_scene, scene_id::game_end);
  EXPECT_EQ(harness::play().number, 80);
  EXPECT_EQ(harness::play().stuck, 0);
  EXPECT_EQ(read_file("media/cont.tll"), "80");
  EXPECT_EQ(last_on_channel_2(), effect_sound(effect::game_end).chunk);
  EXPECT_EQ(transition.type, 1);
  EXPECT_EQ(transition.duration, fps);
}

TEST(Loss, AStuckPositionShowsTheLostPictureThenRetriesTheLevel) {
  start_play_game(handheld, {empty_level, empty_level, dead_end});
  play_level(3);
  tap_key(SDLK_RIGHT);
  ASSERT_GE(run_until([] { return current_scene != scene_id::play; }, 20), 0);
  EXPECT_EQ(current_scene, scene_id::lost);
  EXPECT_EQ(last_on_channel_2(), effect_sound(effect::lost).chunk);
  EXPECT_EQ(transition.type, 1);
  EXPECT_EQ(transition.duration, 6);
  run_frames(10);
  EXPECT_TRUE(same_color(pixel_rgb(5, 5), play_lost_rgb));
  EXPECT_EQ(harness::play().history.steps(), 1);

  tap_key(SDLK_a);
  EXPECT_EQ(current_scene, scene_id::play);
  EXPECT_EQ(harness::play().number, 3);
  EXPECT_EQ(harness::play().history.steps(), 0);
  EXPECT_EQ(harness::play().board()[0][0], cell_start);
  EXPECT_EQ(harness::play().stuck, 0);
  ASSERT_GE(run_until([] { return harness::game().play_at == play_step::playing; }, 400), 0);
  run_frames(1);
  EXPECT_TRUE(same_color(marker_pixel(), play_marker_rgb(0)));
}

TEST(Music, ChangesAtLevelStartUnlessTheSteadyTuneIsLoaded) {
  start_play_game(handheld, {short_walk});
  harness::play().number = 1;
  const std::vector<std::string> tunes = {"ts_gra.mod", "ts_gra2.mod", "ts_gra3.mod",
                                          "ts_gra4.mod", "ts_gra5.mod"};
  music.name = "intro.mod";
  enter_scene(harness::game(), scene_id::play);
  EXPECT_NE(std::find(tunes.begin(), tunes.end(), music.name), tunes.end()) << music.name;
  music.name = "ts_gra.mod";
  enter_scene(harness::game(), scene_id::play);
  EXPECT_EQ(music.name, "ts_gra.mod");
}
