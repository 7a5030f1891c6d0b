// Music and effects over the mixer: the volume mapping and the apply steps,
// minimize and restore, effects on their channels, failed loads, the music
// kept or changed by the menu and the level starts, and a clean exit.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <mikmod.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/audio.h"
#include "core/state.h"
#include "game/play_scene.h"
#include "harness/fixture_media.h"
#include "harness/fresh_state.h"
#include "harness/harness.h"
#include "program/scenes.h"
#include "screens/screens.h"

namespace {

void open_mixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
  open_audio();
}

struct mixer_state {
  int music, channel1, channel2;
};
mixer_state mixer() { return {Mix_VolumeMusic(-1), Mix_Volume(1, -1), Mix_Volume(2, -1)}; }

void start(int sound = 1) {
  harness::menu_game g;
  g.options.sound_on = sound;
  g.options.fade_off = 1;
  harness::start_menu_game(g);
}

// Mean absolute sample value of the signed 16-bit audio in `bytes` past `from`.
double loudness(const std::string& bytes, size_t from) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = from; i + 1 < bytes.size(); i += 2, n++) {
    int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                     (static_cast<uint8_t>(bytes[i + 1]) << 8));
    sum += v < 0 ? -v : v;
  }
  return n ? sum / static_cast<double>(n) : 0;
}

// The disk driver's file once it holds at least `bytes` (or after 5 s): a
// loaded machine mixes later than a fixed wait allows for.
std::string mixed_at_least(const std::string& path, size_t bytes) {
  std::string mixed = harness::read_file(path);
  for (int waited = 0; mixed.size() < bytes && waited < 5000; waited += 20) {
    SDL_Delay(20);
    mixed = harness::read_file(path);
  }
  return mixed;
}

}  // namespace

TEST(Volumes, LevelsMapToSixteenTimesAndTheMixerGetsAtMost128) {
  open_mixer();
  harness::game().settings.sound_on = 1;
  for (int lvl = 0; lvl <= 10; lvl++) {
    harness::game().settings.music_level = lvl;
    harness::game().settings.sfx_level = 8 - lvl;
    restore_volumes(harness::game().settings);
    // Levels outside 0..8 are held to it when used.
    const int m = std::min(16 * lvl, 128), e = std::max(0, 16 * (8 - lvl));
    EXPECT_EQ(music_volume, m);
    EXPECT_EQ(sfx_volume, e);
    mixer_state got = mixer();
    EXPECT_EQ(got.music, m) << lvl;
    EXPECT_EQ(got.channel1, e) << lvl;
    EXPECT_EQ(got.channel2, e) << lvl;
  }
}

TEST(Volumes, RestoreWithSoundOffKeepsSilenceButEndsTheSuspension) {
  open_mixer();
  harness::game().settings.sound_on = 0;
  harness::game().settings.music_level = 5;
  harness::game().settings.sfx_level = 8;
  set_volumes(0, 0);
  apply_volumes();
  suspended = 1;
  restore_volumes(harness::game().settings);
  EXPECT_EQ(suspended, 0);
  EXPECT_EQ(music_volume, 0);
  mixer_state got = mixer();
  EXPECT_EQ(got.music + got.channel1 + got.channel2, 0);
}

TEST(Volumes, MinimizeSilencesUntilTheNextRestore) {
  start();  // iconifying needs the window
  minimize();
  mixer_state got = mixer();
  EXPECT_EQ(got.music + got.channel1 + got.channel2, 0);
  restore_volumes(harness::game().settings);
  got = mixer();
  EXPECT_EQ(got.music, 80);
  EXPECT_EQ(got.channel1, 128);
  EXPECT_EQ(got.channel2, 128);
}

TEST(Volumes, StartUpWithSoundOffIsSilentEverywhere) {
  start(0);
  mixer_state got = mixer();
  EXPECT_EQ(got.music + got.channel1 + got.channel2, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);  // the title music runs, unheard
}

TEST(Effects, ANewEffectCutsOffTheOldOneAtTheCurrentVolume) {
  start();
  play_effect(effect::click);
  EXPECT_EQ(Mix_GetChunk(1), effect_sound(effect::click).chunk);
  Mix_Volume(1, 7);
  play_effect(effect::step);
  EXPECT_EQ(Mix_Playing(1), 1);
  EXPECT_EQ(Mix_GetChunk(1), effect_sound(effect::step).chunk);
  EXPECT_EQ(Mix_Volume(1, -1), 128);
  // With the sound off effects still start, at volume 0.
  harness::game().settings.sound_on = 0;
  set_volumes(0, 0);
  apply_volumes();
  Mix_HaltChannel(2);
  play_effect(effect::lost);
  EXPECT_EQ(Mix_Playing(2), 1);
  EXPECT_EQ(Mix_Volume(2, -1), 0);
}

TEST(Effects, MissingFilesAreReportedAndPlayNothing) {
  start();
  // The game's own objects: a sound or tune closes the mixer when it goes,
  // so local ones would close it under the loaded music.
  sound& missing = effect_sound(effect::lost);
  tune& none = music;
  harness::stderr_capture cap;
  missing.load("media/", "nothing.wav");
  none.load("media/", "nothing.mod");
  missing.play(2, 0);
  none.play();
  std::string said = cap.text();
  EXPECT_EQ(missing.chunk, nullptr);
  EXPECT_EQ(none.handle, nullptr);
  EXPECT_EQ(none.name, "nothing.mod");
  EXPECT_NE(said.find("Couldn't load nothing.wav: "), std::string::npos) << said;
  EXPECT_NE(said.find("Couldn't load nothing.mod: "), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_EQ(Mix_Volume(2, -1), 128);
}

TEST(Effects, LateSoundsNotThereYetAreSkippedQuietlyAndLoadOnceThere) {
  start();
  struct back_to_reported {
    ~back_to_reported() { expect_late_sounds(false); }
  } reset;
  expect_late_sounds();
  sound& missing = effect_sound(effect::lost);
  harness::stderr_capture cap;
  missing.load("media/", "nothing.wav");
  music.load("media/", "nothing.mod");
  EXPECT_EQ(missing.chunk, nullptr);
  EXPECT_EQ(music.handle, nullptr);
  EXPECT_EQ(music.name, "nothing.mod");
  music.load("media/", "intro.mod");  // once there, it loads as usual
  EXPECT_NE(music.handle, nullptr);
  EXPECT_EQ(cap.text(), "");
}

TEST(Music, TheMenuKeepsTheTitleMusicAndBringsItBackAfterAGame) {
  start();
  ASSERT_EQ(music.name, "intro.mod");
  ASSERT_NE(music.handle, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Without the file on disk any reload would fail: the menu must not reload.
  const Mix_Music* title = music.handle;
  remove("media/intro.mod");
  {
    harness::stderr_capture cap;
    enter_scene(harness::game(), scene_id::title);
    enter_scene(harness::game(), scene_id::title);
    EXPECT_EQ(cap.text(), "");
  }
  EXPECT_EQ(music.handle, title);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // A level start changes to one of the game modules.
  enter_scene(harness::game(), scene_id::play);
  EXPECT_EQ(music.name.rfind("ts_gra", 0), 0u) << music.name;
  EXPECT_NE(music.handle, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Back in the menu the title music is loaded and started again.
  harness::write_fixture_music("media");
  enter_scene(harness::game(), scene_id::title);
  EXPECT_EQ(music.name, "intro.mod");
  EXPECT_NE(music.handle, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST(Music, SilentAtLevelZeroAndHeardOnceRaised) {
  // The disk driver writes what the mixer mixes into a file.
  const std::string path = harness::use_disk_audio(5);
  harness::menu_game g;
  g.options.music_level = 0;
  g.options.sfx_level = 0;
  g.options.fade_off = 1;
  harness::start_menu_game(g);
  ASSERT_EQ(Mix_PlayingMusic(), 1);
  const std::string quiet = mixed_at_least(path, 8192);
  ASSERT_GT(quiet.size(), 4096u);
  EXPECT_EQ(loudness(quiet, 0), 0.0);
  harness::game().settings.music_level = 8;
  restore_volumes(harness::game().settings);
  // 300 ms of 22050 Hz stereo after what was mixed before the change.
  const std::string after = mixed_at_least(path, quiet.size() + 2048 + 26460);
  EXPECT_GT(loudness(after, quiet.size() + 2048), 100.0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  remove(path.c_str());
}

// libmikmod's high-quality mixer costs a handheld a quarter of its processor:
// only the desktop's 800 x 600 window keeps it; the others use the standard
// one. Both interpolate. Every later start-up chooses again.
TEST(Music, OnlyTheDesktopMixesModulesWithTheHighQualityMixer) {
  struct screen_case {
    int scale, width, height;
    bool high_quality;
  } const cases[] = {{2, 800, 600, true}, {1, 320, 240, false}, {2, 480, 480, false},
                     {2, 800, 600, true}};
  for (const screen_case& c : cases) {
    harness::reset_game();
    harness::menu_game g;
    g.device.scale = c.scale;
    g.device.width = c.width;
    g.device.height = c.height;
    harness::start_menu_game(g);
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ((md_mode & DMODE_HQMIXER) != 0, c.high_quality);
    EXPECT_NE(md_mode & DMODE_INTERP, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
  }
}

TEST(Shutdown, ANormalExitAfterMusicAndEffectsIsClean) {
  EXPECT_EXIT(
      {
        start();
        play_effect(effect::click);
        harness::run_frames(5);
        exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
