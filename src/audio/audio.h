// Music and sound effects over SDL_mixer: one looped module at a time, the
// one-shot effects of effect_list.h on mixer channels 1 and 2, and the two
// volume levels.
#pragma once
#include <string>

#include "assets_table.h"

#include "core/player_settings.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class sound {
 public:
  sound() = default;
  sound(const sound&) = delete;
  sound& operator=(const sound&) = delete;
  ~sound();
  // Loads dir + name (a WAV file); on failure the chunk stays null and a
  // message is written. A file whose header the mixer could not take safely
  // (see audio_check.h) is refused before the mixer sees it.
  void load(const char* dir, const char* name);
  // Frees the chunk; the object is empty again.
  void unload();
  // Plays once on `channel` (loops 0) at the current effects volume.
  void play(int channel, int loops);
  // Sets the channel's volume to the effects volume.
  void volume(int channel);
  Mix_Chunk* chunk = nullptr;
};

class tune {
 public:
  tune() = default;
  tune(const tune&) = delete;
  tune& operator=(const tune&) = delete;
  ~tune();
  // Loads dir + name as a ProTracker module (never by another decoder); on
  // failure, or when its header is refused (see audio_check.h), the handle
  // stays null and a message is written (a mixer that is not open is named
  // as the reason). `name` is kept even then.
  void load(const char* dir, const char* name);
  void unload();  // frees the module (stopping it); `name` is kept
  void play();    // loops forever at the music volume
  void volume();  // applies the music volume
  void halt();
  Mix_Music* handle = nullptr;
  std::string name;
};

extern int music_volume;  // mixer units 0..128
extern int sfx_volume;    // mixer units 0..128

extern tune music;

// The sound effects, in the order of effect_list.h.
enum class effect {
#define EFFECT(name, file, channel) name,
#include "audio/effect_list.h"
#undef EFFECT
};
struct effect_row {
  const char* file;  // in the media folder
  int channel;       // mixer channel it plays on
};
inline constexpr effect_row effect_rows[] = {
#define EFFECT(name, file, channel) {file, channel},
#include "audio/effect_list.h"
#undef EFFECT
};
constexpr int effect_count = sizeof effect_rows / sizeof effect_rows[0];

// The loaded sound of an effect.
sound& effect_sound(effect e);
// Plays the effect once on its channel at the current effects volume.
void play_effect(effect e);
// Loads the title music from `dir` and starts it, then every effect; a file
// that fails is reported and stays silent.
void load_sounds(const char* dir);
// While `late`, a sound whose file is not there yet is skipped without a
// message (the web page, whose sounds arrive after the first frame and are
// loaded then).
void expect_late_sounds(bool late = true);

// Starts the audio part of SDL and opens the mixer: 22050 Hz, signed 16-bit,
// stereo, 128-frame buffers. A failure is written to standard error and the
// game goes on silent. The modules are mixed with libmikmod's high-quality
// mixer only when asked (the desktop, where it costs little), else with its
// standard one (see module_mixer.h).
void open_audio(bool high_quality_music = false);
// Frees the music and the effects, then closes the mixer. The objects stay
// usable: they are empty, and loading them needs open_audio first.
void close_audio();
// Mixer volume of a volume level: 16 x the level held to 0..8, so that a
// level read from opt.tll as any int gives 0..128.
int level_volume(int level);
// Stores the volumes (mixer units) without touching the mixer.
void set_volumes(int music_vol, int sfx_vol);
// Applies the stored volumes: channels 1 and 2, then the music.
void apply_volumes();
// Silences everything and iconifies the window.
void minimize();
// Clears `suspended`; with the sound on in `settings`, re-applies 16 x the
// levels.
void restore_volumes(const player_settings& settings);
// The click of every menu step, choice and button.
void click_sound();
// Switches the music to `name` unless it is already loaded.
void change_music(const char* name);
