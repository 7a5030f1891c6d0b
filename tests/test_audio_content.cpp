// The game's own music and effects as the game meets them: every module and
// effect is shipped in each profile and loads through the mixer, modules are
// four-channel with seamless sample loops, effects are short, clean and at the
// mixer rate, and the music sounds through the game's own mixer: with its
// voices where the modules place them, at the volume level's loudness,
// looping at the song's end and silent once halted.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "harness/fixture_media.h"
#include "harness/temp_dir.h"
#include "harness/harness.h"

namespace {

const char* const modules[] = {"intro.mod",   "ts_gra.mod",  "ts_gra2.mod",
                               "ts_gra3.mod", "ts_gra4.mod", "ts_gra5.mod"};
// Every effect of the game's list, with the object it loads into.
struct effect_file {
  sound* object;
  const char* name;
};
std::vector<effect_file> game_effects() {
  std::vector<effect_file> all;
  for (int i = 0; i < effect_count; i++)
    all.push_back({&effect_sound(static_cast<effect>(i)), effect_rows[i].file});
  return all;
}
const std::vector<effect_file> effects = game_effects();
const char* const profiles[] = {"desktop", "handheld", "touch", "phone", "wide", "square"};

constexpr int mixer_rate = 22050;          // Hz
constexpr int full_scale = 32767;

std::string gen_dir() { return std::string(TESS_GEN_DIR) + "/common/"; }

unsigned u8(const std::string& b, size_t at) { return static_cast<uint8_t>(b[at]); }
unsigned be16(const std::string& b, size_t at) { return (u8(b, at) << 8) | u8(b, at + 1); }
unsigned le16(const std::string& b, size_t at) { return u8(b, at) | (u8(b, at + 1) << 8); }
unsigned le32(const std::string& b, size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

std::vector<int16_t> samples16(const uint8_t* bytes, size_t size) {
  std::vector<int16_t> out(size / 2);
  for (size_t i = 0; i < out.size(); i++)
    out[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return out;
}

int peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int p = 0;
  for (size_t i = from; i < std::min(to, s.size()); i++) p = std::max(p, std::abs(int{s[i]}));
  return p;
}

void open_mixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
  open_audio();
}

// Format fields of a PCM WAV file's "fmt " chunk.
struct wav_format {
  unsigned tag = 0, channels = 0, rate = 0, bits = 0;
};
wav_format read_wav_format(const std::string& b) {
  wav_format f;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return f;
  for (size_t at = 12; at + 8 <= b.size();) {
    unsigned size = le32(b, at + 4);
    if (!b.compare(at, 4, "fmt ") && at + 24 <= b.size())
      return {le16(b, at + 8), le16(b, at + 10), le32(b, at + 12), le16(b, at + 22)};
    at += 8 + size + (size & 1);
  }
  return f;
}

double rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX, size_t step = 1) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = from; i < std::min(to, s.size()); i += step, n++) sum += static_cast<double>(s[i]) * s[i];
  return n ? std::sqrt(sum / n) : 0;
}

// What the mixer mixes (left and right samples in turn) for `frames` frames
// after `start` runs. The audio lock is held around `start`, so the first
// frame is the first one mixed after it.
std::string* recording = nullptr;
void record(void*, Uint8* stream, int bytes) {
  if (recording) recording->append(reinterpret_cast<const char*>(stream), static_cast<size_t>(bytes));
}
std::vector<int16_t> mixed_after(const std::function<void()>& start, size_t frames) {
  std::string bytes;
  Mix_SetPostMix(record, nullptr);
  SDL_LockAudio();
  start();
  recording = &bytes;
  SDL_UnlockAudio();
  for (int waited = 0; waited < 20000; waited += 2) {
    SDL_LockAudio();
    const bool done = bytes.size() >= frames * 4;
    SDL_UnlockAudio();
    if (done) break;
    SDL_Delay(2);
  }
  SDL_LockAudio();
  recording = nullptr;
  SDL_UnlockAudio();
  Mix_SetPostMix(nullptr, nullptr);
  EXPECT_GE(bytes.size(), frames * 4) << "the mixer stopped mixing";
  bytes.resize(std::min(bytes.size(), frames * 4));
  return samples16(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A mixer that mixes as fast as it can, its output thrown away.
void open_fast_mixer() {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  open_mixer();
}

// The music object loaded with the game's `name` and played from its start
// at mixer volume `volume`.
std::function<void()> play_from_start(const char* name, int volume) {
  return [name, volume] {
    set_volumes(volume, volume);
    music.load(gen_dir().c_str(), name);
    music.play();
  };
}

}  // namespace

TEST(AudioContent, EveryProfileShipsTheMusicAndEffects) {
  for (const char* profile : harness::profile_names()) {
    const std::string media = harness::dist_media(profile) + "/";
    for (const char* name : modules) EXPECT_TRUE(harness::file_exists(media + name)) << media << name;
    for (const auto& e : effects) EXPECT_TRUE(harness::file_exists(media + e.name)) << media << e.name;
  }
}

TEST(AudioContent, EveryModuleLoadsThroughTheMixer) {
  open_mixer();
  const std::string dir = gen_dir();
  for (const char* name : modules) {
    harness::stderr_capture cap;
    music.load(dir.c_str(), name);
    EXPECT_EQ(cap.text(), "") << name;
    ASSERT_NE(music.handle, nullptr) << name << ": " << Mix_GetError();
    music.play();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << name;
    music.halt();
  }
}

// Without an audio device the mixer is never opened: every load says so, as
// the effects' lines always did, instead of blaming the module's format.
TEST(AudioContent, WithoutAnAudioDeviceEveryLoadGivesThatReason) {
  const std::string dir = gen_dir();
  ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  auto said = [](auto load) {
    harness::stderr_capture cap;
    load();
    return cap.text();
  };
  auto reason = [](const char* name) {
    return std::string("Couldn't load ") + name + ": Audio device hasn't been opened\n";
  };
  for (const char* name : modules)
    EXPECT_EQ(said([&] { music.load(dir.c_str(), name); }), reason(name));
  for (const auto& e : effects)
    EXPECT_EQ(said([&] { e.object->load(dir.c_str(), e.name); }), reason(e.name));
  EXPECT_EQ(music.handle, nullptr);
}

// A looped sample repeats without a seam: the step from its last byte back to
// the loop start is no larger than the largest step inside the loop.
TEST(AudioContent, ModulesAreFourChannelWithSeamlessLoops) {
  for (const char* name : modules) {
    SCOPED_TRACE(name);
    const std::string b = harness::read_file(gen_dir() + name);
    ASSERT_GT(b.size(), 1084u);
    EXPECT_EQ(b.substr(1080, 4), "M.K.");
    EXPECT_GE(u8(b, 950), 1u) << "song length";
    unsigned patterns = 0;  // players count them from the highest order entry
    for (int i = 0; i < 128; i++) patterns = std::max(patterns, u8(b, 952 + i) + 1);
    size_t data = 1084 + size_t{patterns} * 64 * 4 * 4;  // 64 rows of 4 channels, 4 bytes each
    for (int s = 0; s < 31; s++) {
      const size_t h = 20 + 30 * s;
      const size_t length = 2 * be16(b, h + 22), loop_start = 2 * be16(b, h + 26),
                   loop_length = 2 * be16(b, h + 28);
      EXPECT_LE(u8(b, h + 25), 64u) << "volume of sample " << s + 1;
      ASSERT_LE(data + length, b.size()) << "sample " << s + 1 << " runs past the file";
      if (loop_length > 2) {
        ASSERT_LE(loop_start + loop_length, length) << "sample " << s + 1;
        auto at = [&](size_t i) { return static_cast<int>(static_cast<int8_t>(b[data + i])); };
        int largest = 0;
        for (size_t i = loop_start; i + 1 < loop_start + loop_length; i++)
          largest = std::max(largest, std::abs(at(i + 1) - at(i)));
        EXPECT_LE(std::abs(at(loop_start) - at(loop_start + loop_length - 1)), largest)
            << "seam of sample " << s + 1;
      }
      data += length;
    }
    EXPECT_EQ(data, b.size()) << "bytes after the last sample";
  }
}

TEST(AudioContent, EffectsAreShortCleanAndAtTheMixerRate) {
  open_mixer();
  const std::string dir = gen_dir();
  for (const auto& [object, name] : effects) {
    SCOPED_TRACE(name);
    const wav_format f = read_wav_format(harness::read_file(dir + name));
    EXPECT_EQ(f.tag, 1u);  // PCM
    EXPECT_EQ(f.channels, 1u);
    EXPECT_EQ(f.bits, 16u);
    EXPECT_EQ(f.rate, static_cast<unsigned>(mixer_rate));

    object->load(dir.c_str(), name);
    ASSERT_NE(object->chunk, nullptr) << Mix_GetError();
    // The mixer holds it as signed 16-bit stereo at its own rate.
    const std::vector<int16_t> s = samples16(object->chunk->abuf, object->chunk->alen);
    const double seconds = s.size() / 2.0 / mixer_rate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 2.0);
    EXPECT_LT(peak(s), full_scale * 9 / 10) << "no headroom";
    EXPECT_GT(peak(s), full_scale / 5) << "too quiet to hear";
    // Starts and ends at silence: no click when it begins or stops.
    EXPECT_LT(peak(s, 0, 8), full_scale / 100);
    EXPECT_LT(peak(s, s.size() - 8), full_scale / 100);
  }
}

TEST(AudioContent, TitleMusicSoundsThroughTheGamesMixer) {
  // SDL's disk driver writes what the mixer mixes into a file, a few times
  // faster than real time with a 1 ms pause per buffer.
  const std::string path = harness::use_disk_audio(1);
  open_mixer();
  set_volumes(128, 128);  // the loudest the player can choose
  const std::string dir = harness::dist_media("desktop") + "/";
  music.load(dir.c_str(), "intro.mod");
  ASSERT_NE(music.handle, nullptr) << Mix_GetError();
  music.play();
  // A second of stereo audio and a little more, however slowly this machine
  // (or its emulator) mixes; 20 s at the most.
  const size_t wanted = 4u * mixer_rate + 4096;  // bytes
  struct stat st;
  for (int waited = 0; waited < 20000; waited += 10) {
    if (stat(path.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) >= wanted) break;
    SDL_Delay(10);
  }
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  const std::string raw = harness::read_file(path);
  remove(path.c_str());
  const std::vector<int16_t> s = samples16(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
  ASSERT_GT(s.size(), 2u * mixer_rate) << "less than a second of audio";
  // The loudest 100 ms is clearly audible and nothing reaches full scale.
  const size_t window = 2 * mixer_rate / 10;
  double loudest = 0;
  for (size_t from = 0; from + window <= s.size(); from += window) {
    double sum = 0;
    for (size_t i = from; i < from + window; i++) sum += static_cast<double>(s[i]) * s[i];
    loudest = std::max(loudest, std::sqrt(sum / window));
  }
  EXPECT_GT(loudest, full_scale * 0.02);
  EXPECT_LT(peak(s), full_scale);
}

// The modules place their voices near the middle with pan effects (which the
// Amiga ignored, and so do players that follow it); played hard left and
// right, the difference of the sides would be about as loud as their sum.
TEST(AudioContent, MusicVoicesSitWhereTheModulesPlaceThem) {
  open_fast_mixer();
  const std::vector<int16_t> s = mixed_after(play_from_start("ts_gra.mod", 128), 2 * mixer_rate);
  double mid = 0, side = 0;
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    mid += std::pow((s[i] + s[i + 1]) / 2.0, 2);
    side += std::pow((s[i] - s[i + 1]) / 2.0, 2);
  }
  ASSERT_GT(mid, 0);
  EXPECT_LT(std::sqrt(side / mid), 0.6);
}

TEST(AudioContent, EachVolumeLevelScalesTheMusic) {
  open_fast_mixer();
  const size_t frames = mixer_rate;  // 1 s
  const double full = rms(mixed_after(play_from_start("ts_gra3.mod", level_volume(8)), frames));
  ASSERT_GT(full, full_scale * 0.02);
  for (int level : {1, 4, 7}) {
    const double got = rms(mixed_after(play_from_start("ts_gra3.mod", level_volume(level)), frames));
    EXPECT_NEAR(got / full, level / 8.0, 0.02) << "level " << level;
  }
}

// A one-row song (a note, then a break back to its own start) sounds for as
// long as it plays: the player goes round and round.
TEST(AudioContent, TheMusicLoopsAtTheEndOfTheSong) {
  harness::temp_dir dir("tessarine-loop");
  std::string m = harness::module_bytes("loop");
  // Row 0 of pattern 0: channel 1 keeps the fixture's note and breaks to the
  // next order (D00), past the song's end; channel 2 sets 1 tick a row (F01),
  // so the row lasts 20 ms.
  m[1084 + 2] = 0x1D;
  m[1084 + 3] = 0x00;
  m[1084 + 6] = 0x0F;
  m[1084 + 7] = 0x01;
  // The sample plays once (loop length 1 word: no loop), 64 bytes: about 8 ms.
  m[20 + 29] = 1;
  harness::write_file(dir.path() + "/loop.mod", m);
  open_fast_mixer();
  const std::string media = dir.path() + "/";
  const std::vector<int16_t> s = mixed_after(
      [&] {
        set_volumes(128, 128);
        music.load(media.c_str(), "loop.mod");
        music.play();
      },
      2 * mixer_rate);
  ASSERT_NE(music.handle, nullptr);
  // Each 100 ms holds sound, to the end of the 2 s.
  for (size_t at = 0; at < s.size(); at += 2 * mixer_rate / 10)
    EXPECT_GT(rms(s, at, at + 2 * mixer_rate / 10), 100.0) << "silent from frame " << at / 2;
}

TEST(AudioContent, HaltedMusicIsSilent) {
  open_fast_mixer();
  const size_t frames = mixer_rate / 2;
  ASSERT_GT(rms(mixed_after(play_from_start("ts_gra4.mod", 128), frames)), full_scale * 0.02);
  const std::vector<int16_t> halted = mixed_after([] { music.halt(); }, frames / 4);
  EXPECT_EQ(peak(halted), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}
