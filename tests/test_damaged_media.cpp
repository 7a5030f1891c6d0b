// Damaged media: every sample of tests/data/damaged/ is refused by its loader
// with the loader's message while the game goes on; the header checks of
// pictures, effects and modules case by case, each accepted case loading for
// real; damaged music at start-up and at a level start. CTest runs these
// tests under a short time limit: a damaged module once hung the mixer.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/audio.h"
#include "audio/audio_check.h"
#include "core/state.h"
#include "gfx/font.h"
#include "gfx/pack.h"
#include "pack/pack_build.h"
#include "gfx/picture_check.h"
#include "gfx/sprite.h"
#include "gfx_fixtures.h"
#include "harness/damaged_media.h"
#include "harness/fixture_media.h"
#include "harness/scene_steps.h"
#include "harness/play_game.h"

namespace {

using harness::damaged_kind;

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

const unsigned char* bytes_of(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

std::string sample_bytes(const std::string& file) {
  for (const auto& s : harness::damaged_samples())
    if (file == s.file) return s.bytes();
  ADD_FAILURE() << "no damaged sample " << file;
  return "";
}

// A dummy display and mixer, and a fresh media folder with the plain-file
// pictures of an empty pack directory.
class DamagedMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_test::open_display();
    open_audio();
    dir = gfx_test::media_dir();
    pack.count = 0;
    gfx_test::save_solid_bmp(dir + "good.bmp", 6, 3, 0xffffff);
    harness::write_file(dir + "good.wav", harness::wav_bytes(1, 1, 22050, 16, 400));
  }
  std::string dir;
};

}  // namespace

// Regenerate the copies with TESSARINE_WRITE_DAMAGED=1 and this test alone.
TEST(DamagedSamples, CommittedCopiesMatchTheirRecipes) {
  const bool write = std::getenv("TESSARINE_WRITE_DAMAGED") != nullptr;
  for (const auto& s : harness::damaged_samples()) {
    const std::string path = harness::damaged_dir() + s.file;
    if (write) harness::write_file(path, s.bytes());
    EXPECT_EQ(harness::read_file(path), s.bytes())
        << s.file << " differs from its recipe; rerun with TESSARINE_WRITE_DAMAGED=1";
    EXPECT_LE(s.bytes().size(), 4096u) << s.file << ": seeds stay small";
  }
  // No stray file: every sample has its recipe.
  for (const auto& e : std::filesystem::directory_iterator(harness::damaged_dir())) {
    const std::string name = e.path().filename().string();
    if (name == "README") continue;
    const auto& all = harness::damaged_samples();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto& s) { return name == s.file; }))
        << name << " has no recipe";
  }
}

TEST_F(DamagedMedia, EverySampleIsRefusedByItsLoaderWithItsMessage) {
  for (const auto& s : harness::damaged_samples()) {
    SCOPED_TRACE(std::string(s.file) + ": " + s.was);
    harness::write_file(dir + s.file, s.bytes());
    harness::stderr_capture cap;
    switch (s.kind) {
      case damaged_kind::picture: {
        sprite img;
        ASSERT_EQ(img.load(dir.c_str(), "good.bmp", 0, 0), 0);
        SDL_Surface* before = img.surface;
        EXPECT_EQ(img.load(dir.c_str(), s.file, 1, 0), -1);
        EXPECT_EQ(img.surface, before);  // the old picture stays
        EXPECT_EQ(img.width, 6);
        img.draw();
        break;
      }
      case damaged_kind::effect: {
        sound fx;
        fx.load(dir.c_str(), s.file);
        EXPECT_EQ(fx.chunk, nullptr);
        fx.play(1, 0);  // plays nothing, says nothing
        break;
      }
      case damaged_kind::module: {
        tune t;
        t.load(dir.c_str(), s.file);
        EXPECT_EQ(t.handle, nullptr);
        EXPECT_EQ(t.name, s.file);
        break;
      }
      case damaged_kind::metrics: {
        gfx_test::write_test_font(dir, "sheet", 8);
        font f;
        f.load(dir.c_str(), "sheet.bmp", 1, 0);
        f.load_metrics(dir.c_str(), s.file, 3, 8);
        EXPECT_EQ(f.text_width("AB"), 0 + 1 + 9 + 1);  // the bad glyph is empty
        f.print("AB", text_align::centre, 0, 0);
        break;
      }
    }
    const std::string said = cap.text();
    const std::string prefix = s.kind == damaged_kind::metrics ? "Metrics " : "Couldn't load ";
    EXPECT_EQ(said.rfind(prefix + s.file + ": ", 0), 0u) << said;
    EXPECT_EQ(lines(said), 1) << said;
  }
}

TEST_F(DamagedMedia, APackEntryIsCheckedAsAPlainFileIs) {
  const std::string bad = harness::bmp_bytes(4, 4, 0x1004, 16, 16);
  harness::write_file(dir + "bad.bmp", bad);
  std::string error;
  ASSERT_TRUE(build_pack(dir, {dir + "good.bmp", dir + "bad.bmp"}, error)) << error;
  read_pack_dir(dir.c_str(), "gfx.pak", "gfx.def");
  std::remove((dir + "good.bmp").c_str());
  sprite img;
  ASSERT_EQ(img.load(dir.c_str(), "good.bmp", 0, 0), 0);
  harness::stderr_capture cap;
  EXPECT_EQ(img.load(dir.c_str(), "bad.bmp", 1, 0), -1);
  EXPECT_EQ(cap.text(),
            "Couldn't load bad.bmp: picture header claims 4100 bits per pixel\n");
  EXPECT_EQ(img.width, 6);
  pack.count = 0;
}

TEST_F(DamagedMedia, PicturesTheDisplayCannotTakeAreRefusedWithTheReason) {
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;  // nullptr: loads
  } cases[] = {
      {"8-bit, 256 colours", harness::bmp_bytes(4, 2, 8, 256, 8), nullptr},
      {"8-bit, 2 colours, pixels 0", harness::bmp_bytes(4, 2, 8, 2, 8), nullptr},
      {"24-bit", harness::bmp_bytes(4, 2, 24, 0, 24), nullptr},
      {"4096 pixels wide", harness::bmp_bytes(4096, 1, 8, 256, 4096), nullptr},
      {"top-down rows", harness::bmp_bytes(4, -2, 8, 256, 8), nullptr},
      {"4097 pixels wide", harness::bmp_bytes(4097, 1, 8, 256, 4100),
       "picture header claims 4097 x 1 pixels, more than 4096 on a side"},
      {"4097 rows top-down", harness::bmp_bytes(1, -4097, 8, 256, 16),
       "picture header claims 1 x -4097 pixels, more than 4096 on a side"},
      {"empty file", "", "no picture data"},
      // Bit counts the format does not have: one SDL decodes them into
      // surfaces of other depths, another refuses them with its own words.
      {"bit count 0x1004", harness::bmp_bytes(4, 4, 0x1004, 16, 16),
       "picture header claims 4100 bits per pixel"},
      {"bit count 0xA008", harness::bmp_bytes(4, 4, 0xA008, 256, 16),
       "picture header claims 40968 bits per pixel"},
      {"bit count 0", harness::bmp_bytes(4, 4, 0, 0, 64), "picture header claims 0 bits per pixel"},
      {"bit count 2", harness::bmp_bytes(4, 4, 2, 4, 4), "picture header claims 2 bits per pixel"},
      {"4-bit, 16 colours", harness::bmp_bytes(4, 2, 4, 16, 8), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::write_file(dir + "case.bmp", c.bytes);
    sprite img;
    harness::stderr_capture cap;
    int got = img.load(dir.c_str(), "case.bmp", 1, 0);
    const std::string said = cap.text();
    if (!c.reason) {
      EXPECT_EQ(got, 0) << said;
      EXPECT_NE(img.surface, nullptr);
    } else {
      EXPECT_EQ(got, -1);
      EXPECT_EQ(said, std::string("Couldn't load case.bmp: ") + c.reason + "\n");
    }
  }
}

// Surfaces no decoder of this build gives, made by hand.
TEST(PictureSurfaces, PalettesMustCoverEveryPixelAndRowsTheWidth) {
  auto paletted = [](int bits, int colours, Uint8 first_byte) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 2, bits, 0, 0, 0, 0);
    s->format->palette->ncolors = colours;
    static_cast<Uint8*>(s->pixels)[0] = first_byte;
    return s;
  };
  const struct {
    const char* what;
    SDL_Surface* s;
    const char* reason;  // empty: usable
  } cases[] = {
      {"8-bit, 2 colours, pixels 0 and 1", paletted(8, 2, 1), ""},
      {"8-bit, 2 colours, a pixel 200", paletted(8, 2, 200),
       "decoded picture with pixels outside its palette"},
      {"8-bit without colours", paletted(8, 0, 0),
       "decoded picture of 8 bits per pixel without a palette"},
      {"24-bit", SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 2, 24, 0xff0000, 0xff00, 0xff, 0), ""},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.s, nullptr) << c.what;
    EXPECT_EQ(check_decoded_picture(c.s), c.reason) << c.what;
    SDL_FreeSurface(c.s);
  }
  // A 1-bit surface is made field by field: sdl12-compat gives 8 bits to a
  // surface asked for with 1.
  const struct {
    const char* what;
    int colours;
    Uint8 first_byte;
    const char* reason;
  } one_bit[] = {
      {"1-bit, 2 colours", 2, 0xff, ""},
      {"1-bit, 1 colour, a pixel 1", 1, 0x80, "decoded picture with pixels outside its palette"},
      {"1-bit, 1 colour, pixels 0", 1, 0x00, ""},
  };
  for (const auto& c : one_bit) {
    SDL_Color colours[2] = {};
    SDL_Palette palette = {c.colours, colours};
    SDL_PixelFormat format = {};
    format.palette = &palette;
    format.BitsPerPixel = 1;
    format.BytesPerPixel = 1;
    Uint8 pixels[2] = {c.first_byte, 0};  // 8 x 2 pixels, one byte a row
    SDL_Surface surface = {};
    surface.format = &format;
    surface.w = 8;
    surface.h = 2;
    surface.pitch = 1;
    surface.pixels = pixels;
    EXPECT_EQ(check_decoded_picture(&surface), c.reason) << c.what;
  }
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 2, 16, 0xf800, 0x7e0, 0x1f, 0);
  s->pitch = 14;  // one pixel short
  EXPECT_EQ(check_decoded_picture(s), "decoded picture with rows shorter than its width");
  s->pitch = 16;
  SDL_FreeSurface(s);
}

TEST(PictureHeaders, ClaimedSizesAreReadFromBmpAndJpegHeaders) {
  const struct {
    const char* what;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"BMP 4096 x 4096", harness::bmp_bytes(4096, 4096, 8, 0, 0), false},
      {"BMP 4096 x -4096", harness::bmp_bytes(4096, -4096, 8, 0, 0), false},
      {"BMP 4097 x 1", harness::bmp_bytes(4097, 1, 8, 0, 0), true},
      {"BMP 1 x -2147483648", harness::bmp_bytes(1, INT32_MIN, 8, 0, 0), true},
      {"BMP cut before its sizes", harness::bmp_bytes(16000, 16000, 8, 0, 0).substr(0, 20), false},
      {"JPEG 8 x 8", gfx_test::jpeg_bytes(), false},
      {"JPEG 16000 x 16000", sample_bytes("jpeg-16000x16000.jpg"), true},
      {"JPEG cut inside a segment", gfx_test::jpeg_bytes().substr(0, 30), false},
      {"neither", std::string("GIF89a"), false},
  };
  for (const auto& c : cases) {
    const std::string why = check_encoded_picture(bytes_of(c.bytes), c.bytes.size());
    EXPECT_EQ(!why.empty(), c.refused) << c.what << ": " << why;
  }
}

TEST_F(DamagedMedia, OnlySaneWavHeadersReachTheMixer) {
  using harness::chunk;
  using harness::fmt_chunk;
  using harness::riff_wave;
  using harness::wav_bytes;
  const std::string samples = chunk("data", 400, 400);
  const struct {
    const char* what;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"mono 16-bit 22050 Hz", wav_bytes(1, 1, 22050, 16, 400), true},
      {"stereo 8-bit 44100 Hz", wav_bytes(1, 2, 44100, 8, 400), true},
      {"4000 Hz", wav_bytes(1, 1, 4000, 16, 400), true},
      {"192000 Hz", wav_bytes(1, 1, 192000, 16, 400), true},
      {"3999 Hz", wav_bytes(1, 1, 3999, 16, 400), false},
      {"192001 Hz", wav_bytes(1, 1, 192001, 16, 400), false},
      {"3 channels", wav_bytes(1, 3, 22050, 16, 400), false},
      {"12 bits", wav_bytes(1, 1, 22050, 12, 400), false},
      {"24 bits", wav_bytes(1, 1, 22050, 24, 400), false},
      {"not PCM", wav_bytes(2, 1, 22050, 16, 400), false},
      {"a LIST chunk before the format",
       riff_wave(chunk("LIST", 4, 4) + fmt_chunk(1, 1, 22050, 16) + samples), true},
      {"data before the format", riff_wave(samples + fmt_chunk(1, 1, 22050, 16)), false},
      {"format chunk cut short", riff_wave(fmt_chunk(1, 1, 22050, 16)).substr(0, 30), false},
      {"no data chunk", riff_wave(fmt_chunk(1, 1, 22050, 16)), false},
      {"data past the end", riff_wave(fmt_chunk(1, 1, 22050, 16) + chunk("data", 401, 400)), false},
      {"no sample in the data", wav_bytes(1, 2, 22050, 16, 2), false},
      {"RIFF without WAVE", std::string("RIFF\x04\0\0\0AVI ", 12), false},
      {"a module", harness::module_bytes("m"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(check_wav(bytes_of(c.bytes), c.bytes.size()).empty(), c.loads);
    // What the check passes, the mixer takes; what it refuses is reported.
    harness::write_file(dir + "case.wav", c.bytes);
    sound fx;
    harness::stderr_capture cap;
    fx.load(dir.c_str(), "case.wav");
    const std::string said = cap.text();
    EXPECT_EQ(fx.chunk != nullptr, c.loads) << said;
    if (!c.loads) EXPECT_EQ(said.rfind("Couldn't load case.wav: ", 0), 0u) << said;
  }
}

TEST_F(DamagedMedia, OnlyProTrackerModulesReachTheMixer) {
  const std::string good = harness::module_bytes("good");
  auto with = [&](size_t at, const std::string& bytes) {
    std::string m = good;
    m.replace(at, bytes.size(), bytes);
    return m;
  };
  const struct {
    const char* what;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"M.K.", good, true},
      {"M!K!", with(1080, "M!K!"), true},
      {"4CHN", with(1080, "4CHN"), true},
      {"FLT4", with(1080, "FLT4"), true},
      {"no signature", with(1080, "M.K?"), false},
      {"8CHN patterns cut short", with(1080, "8CHN"), false},
      {"song length 0", with(950, std::string(1, '\0')), false},
      {"song length 129", with(950, "\x81"), false},
      {"order entry 128", with(952 + 5, "\x80"), false},
      {"order entry 1 without its pattern", with(952 + 5, "\x01"), false},
      {"cut inside the header", good.substr(0, 1083), false},
      {"a WAV file", harness::wav_bytes(1, 1, 22050, 16, 2000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(check_module(bytes_of(c.bytes), c.bytes.size()).empty(), c.loads);
    harness::write_file(dir + "case.mod", c.bytes);
    tune t;
    harness::stderr_capture cap;
    t.load(dir.c_str(), "case.mod");
    const std::string said = cap.text();
    EXPECT_EQ(t.handle != nullptr, c.loads) << said;
    if (!c.loads) EXPECT_EQ(said.rfind("Couldn't load case.mod: ", 0), 0u) << said;
  }
}

// Each damaged module as the title music at start-up and as every game tune
// at a level start: the game goes on silent for that tune.
class DamagedMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedMusic, TheGameStartsAndPlaysSilentWithAMessagePerTune) {
  const std::string damaged = sample_bytes(GetParam());
  harness::menu_game g;
  g.options.fade_off = 1;
  harness::write_menu_game(g);
  for (const char* name : harness::fixture_modules)
    harness::write_file(std::string("media/") + name, damaged);
  harness::stderr_capture cap;
  harness::start_game();
  EXPECT_EQ(current_scene, scene_id::title);
  EXPECT_EQ(music.handle, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  harness::run_frames(1);
  harness::tap_key(SDLK_RETURN);  // New game
  ASSERT_EQ(current_scene, scene_id::play);
  EXPECT_GE(harness::run_until([] { return harness::game().play_at == play_step::playing; }, 200),
            0);
  EXPECT_EQ(music.handle, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // One message for the title music, one for the level's tune, nothing else.
  const std::string said = cap.text();
  EXPECT_NE(said.find("Couldn't load intro.mod: not a ProTracker module"), std::string::npos)
      << said;
  EXPECT_NE(said.find("Couldn't load ts_gra"), std::string::npos) << said;
  int loads = 0;
  for (size_t at = said.find("Couldn't load "); at != std::string::npos;
       at = said.find("Couldn't load ", at + 1))
    loads++;
  EXPECT_EQ(loads, 2) << said;
}

INSTANTIATE_TEST_SUITE_P(EachKind, DamagedMusic,
                         ::testing::Values("mod-riff-chunk-back.mod", "mod-riff-chunk-far.mod",
                                           "mod-riff-no-data.mod", "mod-riff-empty-list.mod",
                                           "mod-riff-cut-chunk.mod"),
                         [](const auto& info) {
                           std::string n = info.param;
                           n = n.substr(0, n.find('.'));
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });
