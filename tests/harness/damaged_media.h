// Damaged media files that once crashed, hung or stalled the game, each
// built from a recipe here. Copies of them lie in tests/data/damaged/, where
// fuzzing takes them as seeds; a test keeps the copies equal to the recipes.
// Also the builders the damage is made with: BMP, RIFF/WAVE and chunk bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

enum class damaged_kind { picture, effect, module, metrics };

struct damaged_sample {
  const char* file;  // name in tests/data/damaged/
  damaged_kind kind;
  const char* was;   // what the file did to the game before it was refused
  std::string (*bytes)();
};

// Every damaged sample, in a fixed order.
const std::vector<damaged_sample>& damaged_samples();
// The folder of the committed copies, with a trailing separator.
std::string damaged_dir();

// A BMP file with a 40-byte info header: `palette_colors` palette entries
// (also its colours-used field) and `pixel_bytes` zero bytes of pixels.
std::string bmp_bytes(int32_t w, int32_t h, uint16_t bit_count, int palette_colors,
                      size_t pixel_bytes);
// A RIFF/WAVE file around the given chunks.
std::string riff_wave(const std::string& chunks);
// A chunk header claiming `length`, followed by `body_bytes` zero bytes.
std::string chunk(const char* id, uint32_t length, size_t body_bytes);
// A 16-byte "fmt " chunk.
std::string fmt_chunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits);
// A whole WAV file: the format chunk, then a data chunk of `data_bytes`.
std::string wav_bytes(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                      size_t data_bytes);

}  // namespace harness
