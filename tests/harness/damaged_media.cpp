// Recipes of the damaged media samples (see damaged_media.h).
#include "harness/damaged_media.h"

#include "gfx_fixtures.h"

namespace harness {

namespace {

void put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 255);
  s += static_cast<char>((v >> 8) & 255);
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}

std::string cut(std::string s, size_t n) { return s.substr(0, n); }

// The test JPEG with its frame header claiming w x h pixels.
std::string jpeg_claiming(int w, int h) {
  std::string j = gfx_test::jpeg_bytes();
  size_t sof = j.find("\xff\xc0");
  j[sof + 5] = static_cast<char>(h >> 8);
  j[sof + 6] = static_cast<char>(h & 255);
  j[sof + 7] = static_cast<char>(w >> 8);
  j[sof + 8] = static_cast<char>(w & 255);
  return j;
}

// A stereo 16-bit PCM format chunk at 22050 Hz, as a valid effect has.
std::string good_fmt() { return fmt_chunk(1, 2, 22050, 16); }

const std::vector<damaged_sample> samples = {
    {"bmp-bitcount-1004.bmp", damaged_kind::picture,
     "bit count 0x1004 decodes to a 4-bit picture without a palette; the display conversion "
     "read the missing palette (status 139)",
     [] { return bmp_bytes(4, 4, 0x1004, 16, 16); }},
    {"bmp-bitcount-b004.bmp", damaged_kind::picture,
     "bit count 0xB004: a 4-bit picture without a palette (status 139)",
     [] { return bmp_bytes(4, 4, 0xB004, 16, 16); }},
    {"bmp-bitcount-a008.bmp", damaged_kind::picture,
     "bit count 0xA008: an 8-bit picture without a palette (status 139)",
     [] { return bmp_bytes(4, 4, 0xA008, 256, 16); }},
    {"bmp-bitcount-0.bmp", damaged_kind::picture,
     "bit count 0 decodes to a picture of 0 bits and 0 bytes per pixel",
     [] { return bmp_bytes(4, 4, 0, 0, 64); }},
    {"bmp-header-cut.bmp", damaged_kind::picture,
     "cut inside its header: a 0-bit picture whose colour key was read past an empty buffer",
     [] { return cut(bmp_bytes(4, 4, 8, 256, 16), 20); }},
    {"bmp-height-min.bmp", damaged_kind::picture,
     "a height of -2147483648 decodes to a picture of that height",
     [] { return bmp_bytes(4, INT32_MIN, 8, 256, 16); }},
    {"bmp-16000x16000.bmp", damaged_kind::picture,
     "claims 16000 x 16000 pixels in 1 KiB", [] { return bmp_bytes(16000, 16000, 8, 256, 64); }},
    {"jpeg-16000x16000.jpg", damaged_kind::picture,
     "claims 16000 x 16000 pixels: over a second and 768 MB at every load",
     [] { return jpeg_claiming(16000, 16000); }},
    {"wav-rate-0.wav", damaged_kind::effect,
     "sample rate 0: the mixer's conversion overran its buffer (status 139)",
     [] { return wav_bytes(1, 1, 0, 16, 4000); }},
    {"wav-rate-1.wav", damaged_kind::effect, "sample rate 1 (status 139)",
     [] { return wav_bytes(1, 1, 1, 16, 4000); }},
    {"wav-rate-100000000.wav", damaged_kind::effect, "sample rate 100000000 (status 139)",
     [] { return wav_bytes(1, 1, 100000000, 16, 4000); }},
    {"wav-channels-0.wav", damaged_kind::effect, "0 channels (status 139)",
     [] { return wav_bytes(1, 0, 22050, 16, 4000); }},
    {"mod-riff-chunk-back.mod", damaged_kind::module,
     "a WAV stream whose chunk after the format steps back onto itself: the mixer's WAV reader "
     "freed twice (status 134)",
     [] { return riff_wave(good_fmt() + chunk("junk", 0xfffffff8u, 0)); }},
    {"mod-riff-chunk-far.mod", damaged_kind::module,
     "a WAV stream whose chunk after the format claims 2 GiB: the WAV reader looped for ever",
     [] { return riff_wave(good_fmt() + chunk("junk", 0x7ffffff0u, 0)); }},
    {"mod-riff-no-data.mod", damaged_kind::module,
     "a WAV stream that ends after its format chunk: the WAV reader freed twice (status 134)",
     [] { return riff_wave(good_fmt()); }},
    {"mod-riff-empty-list.mod", damaged_kind::module,
     "a WAV stream with an empty LIST chunk after its format: the WAV reader looped for ever",
     [] { return riff_wave(good_fmt() + chunk("LIST", 0, 0)); }},
    {"mod-riff-cut-chunk.mod", damaged_kind::module,
     "a WAV stream that ends inside a chunk header: the WAV reader looped for ever",
     [] { return riff_wave(good_fmt() + "junk"); }},
    {"metrics-rect-int-max.txt", damaged_kind::metrics,
     "a glyph 2147483647 pixels wide: the text arithmetic overflowed",
     [] {
       return gfx_test::metrics_text({{'A', 1, 1, 2147483647, 6}, {'B', 6, 1, 9, 6}});
     }},
};

}  // namespace

const std::vector<damaged_sample>& damaged_samples() { return samples; }

std::string damaged_dir() { return std::string(TESS_SOURCE_DIR) + "/tests/data/damaged/"; }

std::string bmp_bytes(int32_t w, int32_t h, uint16_t bit_count, int palette_colors,
                      size_t pixel_bytes) {
  const uint32_t data_at = 54 + 4 * static_cast<uint32_t>(palette_colors);
  std::string b = "BM";
  put32(b, data_at + static_cast<uint32_t>(pixel_bytes));  // file size
  put32(b, 0);
  put32(b, data_at);
  put32(b, 40);  // info header size
  put32(b, static_cast<uint32_t>(w));
  put32(b, static_cast<uint32_t>(h));
  put16(b, 1);  // planes
  put16(b, bit_count);
  put32(b, 0);  // no compression
  put32(b, 0);
  put32(b, 2835);  // pixels per metre
  put32(b, 2835);
  put32(b, static_cast<uint32_t>(palette_colors));
  put32(b, 0);
  for (int i = 0; i < palette_colors; i++) put32(b, static_cast<uint32_t>(i) * 0x010101u);
  b += std::string(pixel_bytes, '\0');
  return b;
}

std::string riff_wave(const std::string& chunks) {
  std::string b = "RIFF";
  put32(b, static_cast<uint32_t>(4 + chunks.size()));
  return b + "WAVE" + chunks;
}

std::string chunk(const char* id, uint32_t length, size_t body_bytes) {
  std::string b(id, 4);
  put32(b, length);
  return b + std::string(body_bytes, '\0');
}

std::string fmt_chunk(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::string b = "fmt ";
  put32(b, 16);
  put16(b, tag);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * channels * (bits / 8u));  // bytes per second
  put16(b, static_cast<uint32_t>(channels * (bits / 8u)));  // block size
  put16(b, bits);
  return b;
}

std::string wav_bytes(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                      size_t data_bytes) {
  return riff_wave(fmt_chunk(tag, channels, rate, bits) +
                   chunk("data", static_cast<uint32_t>(data_bytes), data_bytes));
}

}  // namespace harness
