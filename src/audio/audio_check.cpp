// WAV and ProTracker header checks, reading fields byte by byte (no
// unaligned or signed char reads).
#include "audio/audio_check.h"

#include <cstdint>
#include <cstring>

#include "core/bytes.h"

namespace {

bool is_id(const unsigned char* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Sane limits of an effect's format.
constexpr uint32_t min_rate = 4000, max_rate = 192000;  // samples per second
constexpr uint32_t max_channels = 2;

std::string check_format(const unsigned char* f) {
  uint32_t tag = le16(f), channels = le16(f + 2), rate = le32(f + 4), bits = le16(f + 14);
  if (tag != 1) return "WAV format " + std::to_string(tag) + " is not PCM";
  if (channels < 1 || channels > max_channels)
    return "WAV header says " + std::to_string(channels) + " channels";
  if (rate < min_rate || rate > max_rate)
    return "WAV header says " + std::to_string(rate) + " samples per second";
  if (bits != 8 && bits != 16) return "WAV header says " + std::to_string(bits) + " bits";
  return "";
}

struct module_layout {
  const char* signature;
  int channels;
};
constexpr module_layout layouts[] = {{"M.K.", 4}, {"M!K!", 4}, {"4CHN", 4}, {"FLT4", 4},
                                     {"6CHN", 6}, {"8CHN", 8}, {"FLT8", 8}};

// Byte offsets of the ProTracker header fields.
constexpr size_t song_length_at = 950, orders_at = 952, signature_at = 1080, patterns_at = 1084;
constexpr int order_entries = 128, rows = 64, cell_bytes = 4;

}  // namespace

std::string check_wav(const unsigned char* data, size_t size) {
  if (size < 12 || !is_id(data, "RIFF") || !is_id(data + 8, "WAVE")) return "not a WAV file";
  // Chunks follow one another without padding, as the mixer reads them.
  std::string format_fault = "no format chunk before the data";
  bool have_format = false;
  uint64_t frame_bytes = 0;
  for (uint64_t at = 12; at + 8 <= size;) {
    const unsigned char* chunk = data + at;
    uint64_t length = le32(chunk + 4), body = at + 8;
    if (is_id(chunk, "fmt ") && !have_format) {
      if (length < 16 || body + 16 > size) return "WAV format chunk cut short";
      format_fault = check_format(data + body);
      if (!format_fault.empty()) return format_fault;
      have_format = true;
      frame_bytes = (uint64_t)le16(data + body + 2) * (le16(data + body + 14) / 8);
    } else if (is_id(chunk, "data")) {
      if (!have_format) return format_fault;
      if (body + length > size) return "WAV data chunk runs past the end of the file";
      if (length < frame_bytes) return "WAV data chunk holds no sample";
      return "";
    }
    at = body + length;
  }
  return have_format ? "no WAV data chunk" : format_fault;
}

std::string check_module(const unsigned char* data, size_t size) {
  if (size < patterns_at) return "not a ProTracker module (shorter than its header)";
  const module_layout* layout = nullptr;
  for (const module_layout& l : layouts)
    if (is_id(data + signature_at, l.signature)) layout = &l;
  if (!layout) return "not a ProTracker module (no signature at byte 1080)";
  unsigned song_length = data[song_length_at];
  if (song_length < 1 || song_length > order_entries)
    return "module song length " + std::to_string(song_length);
  // Players count the patterns from the highest of all 128 order entries.
  unsigned patterns = 0;
  for (int i = 0; i < order_entries; i++) {
    unsigned order = data[orders_at + i];
    if (order >= (unsigned)order_entries) return "module order entry " + std::to_string(order);
    if (order + 1 > patterns) patterns = order + 1;
  }
  uint64_t end = patterns_at + (uint64_t)patterns * rows * layout->channels * cell_bytes;
  if (end > size) return "module patterns run past the end of the file";
  return "";
}
