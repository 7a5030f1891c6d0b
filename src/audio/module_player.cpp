// Module music through libxmp, fed to SDL_mixer's music hook: libxmp mixes
// with integer arithmetic straight into the mixer's buffer, before the mixer
// adds the effect channels. The audio lock guards what the hook reads.
#include "audio/module_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <xmp.h>

#include <algorithm>
#include <cstring>
#include <iterator>

struct module {
  xmp_context context = nullptr;
};

namespace {
// Interpolation between sample points: linear costs little more than none
// and keeps the high notes clean.
constexpr int interpolation = XMP_INTERP_LINEAR;
// Stereo separation in percent: the voices where their pan effects put them.
constexpr int stereo_separation = 100;
// libxmp's volume (percent) at the mixer's full music volume of 128: the
// loudness of SDL_mixer's own module player (libmikmod), which the game's
// music and effects were balanced with; measured on all six modules.
constexpr int full_volume_percent = 74;

module* playing = nullptr;  // read by the hook under the audio lock
int volume = MIX_MAX_VOLUME;

void apply_volume(module* m) {
  xmp_set_player(m->context, XMP_PLAYER_VOLUME, volume * full_volume_percent / MIX_MAX_VOLUME);
}

// The mixer's music hook: fills the whole buffer with the module's output.
void mix(void*, Uint8* stream, int bytes) {
  if (playing) xmp_play_buffer(playing->context, stream, bytes, 0);
}

// libxmp's output format for the open mixer's; false when it has none.
bool output_format(int& rate, int& format) {
  Uint16 sdl_format;
  int channels;
  if (!Mix_QuerySpec(&rate, &sdl_format, &channels)) return false;
  format = channels == 1 ? XMP_FORMAT_MONO : 0;
  switch (sdl_format) {
    case AUDIO_S16SYS: return channels <= 2;
    case AUDIO_S8: format |= XMP_FORMAT_8BIT; return channels <= 2;
    case AUDIO_U8: format |= XMP_FORMAT_8BIT | XMP_FORMAT_UNSIGNED; return channels <= 2;
    default: return false;
  }
}

// libxmp drops the set-panning effect (8xx) of ProTracker modules, as the
// Amiga's ProTracker ignored it, and plays them with the Amiga's hard left and
// right voices; the game's modules place their voices with 8xx, as PC players
// honour it. Puts those effects back into the loaded tracks from the file's
// pattern data (64 rows of 4-byte cells from byte 1084); play_module then
// plays by a PC player's rules, which heed them.
void restore_panning(module* m, const unsigned char* data, size_t size) {
  constexpr size_t patterns_at = 1084, cell_bytes = 4;
  constexpr int rows = 64, set_panning = 0x08;
  xmp_module_info info;
  xmp_get_module_info(m->context, &info);
  const xmp_module* mod = info.mod;
  // Only four-voice ProTracker files hold their patterns as read here.
  constexpr const char* signatures[] = {"M.K.", "M!K!", "4CHN", "FLT4"};
  constexpr size_t signature_at = 1080;
  if (!mod || mod->chn != 4 || size < patterns_at) return;
  if (std::none_of(std::begin(signatures), std::end(signatures),
                   [&](const char* sig) { return std::memcmp(data + signature_at, sig, 4) == 0; }))
    return;
  for (int p = 0; p < mod->pat; p++) {
    const xmp_pattern* pattern = mod->xxp[p];
    for (int r = 0; r < rows && r < pattern->rows; r++) {
      for (int ch = 0; ch < mod->chn; ch++) {
        const size_t at = patterns_at + ((size_t(p) * rows + r) * mod->chn + ch) * cell_bytes;
        if (at + cell_bytes > size || (data[at + 2] & 0x0F) != set_panning) continue;
        const int track = pattern->index[ch];
        if (track < 0 || track >= mod->trk || r >= mod->xxt[track]->rows) continue;
        xmp_event& e = mod->xxt[track]->event[r];
        if (e.fxt == 0 && e.fxp == 0) {
          e.fxt = set_panning;
          e.fxp = data[at + 3];
        } else if (e.f2t == 0 && e.f2p == 0) {
          e.f2t = set_panning;
          e.f2p = data[at + 3];
        }
      }
    }
  }
}

std::string load_error(int code) {
  switch (-code) {
    case XMP_ERROR_FORMAT: return "not a module format the player knows";
    case XMP_ERROR_LOAD: return "damaged module";
    case XMP_ERROR_SYSTEM: return "out of memory";
    default: return "module player error " + std::to_string(-code);
  }
}
}  // namespace

module* load_module(const unsigned char* data, size_t size, std::string& error) {
  int rate, format;
  if (!output_format(rate, format)) {
    error = "the mixer is not open";
    return nullptr;
  }
  module* m = new module;
  m->context = xmp_create_context();
  int code = m->context ? xmp_load_module_from_memory(m->context, data, static_cast<long>(size))
                        : -XMP_ERROR_SYSTEM;
  if (code != 0) {
    error = load_error(code);
    if (m->context) xmp_free_context(m->context);
    delete m;
    return nullptr;
  }
  restore_panning(m, data, size);
  return m;
}

void free_module(module* m) {
  if (!m) return;
  if (playing == m) halt_module();
  xmp_end_player(m->context);
  xmp_free_context(m->context);  // releases the module too
  delete m;
}

void play_module(module* m) {
  halt_module();
  int rate, format;
  if (!m || !output_format(rate, format)) return;
  xmp_end_player(m->context);  // from the start, whatever it played before
  if (xmp_start_player(m->context, rate, format) != 0) return;
  // A PC player's rules, under which the pan effects count (see above).
  xmp_set_player(m->context, XMP_PLAYER_MODE, XMP_MODE_MOD);
  xmp_set_player(m->context, XMP_PLAYER_INTERP, interpolation);
  xmp_set_player(m->context, XMP_PLAYER_MIX, stereo_separation);
  apply_volume(m);
  SDL_LockAudio();
  playing = m;
  SDL_UnlockAudio();
  Mix_HookMusic(mix, nullptr);
}

void halt_module() {
  if (!playing) return;
  Mix_HookMusic(nullptr, nullptr);
  SDL_LockAudio();
  playing = nullptr;
  SDL_UnlockAudio();
}

bool module_playing() { return playing != nullptr; }

void set_module_volume(int v) {
  SDL_LockAudio();
  volume = std::clamp(v, 0, MIX_MAX_VOLUME);
  if (playing) apply_volume(playing);
  SDL_UnlockAudio();
}

int module_volume() { return volume; }
