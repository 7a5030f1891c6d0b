// Picture checks: header fields read byte by byte (no unaligned or signed
// char reads), surface fields compared with what the blitters assume.
#include "gfx/picture_check.h"

#include <cstdint>

#include "core/bytes.h"

namespace {

std::string too_large(long long w, long long h) {
  return "picture header claims " + std::to_string(w) + " x " + std::to_string(h) +
         " pixels, more than " + std::to_string(picture_max_side) + " on a side";
}

bool side_too_large(long long v) { return v > picture_max_side || v < -picture_max_side; }

// The bit counts a BMP may hold. The SDLs differ over the others: SDL 1.2
// decodes them into surfaces of other depths (some without a palette),
// sdl12-compat refuses them or, for 0, decodes them as 32 bits.
bool bmp_bit_count(unsigned bits) {
  for (unsigned b : {1u, 4u, 8u, 16u, 24u, 32u})
    if (bits == b) return true;
  return false;
}

// A BMP's claimed size and bit count: the core header holds 16-bit sides,
// the later ones 32-bit sides (a negative height means rows stored top-down);
// the bit count follows the sides and the planes.
std::string check_bmp(const unsigned char* d, size_t n) {
  if (n < 18) return "";
  uint32_t header = le32(d + 14);
  long long w, h;
  size_t bits_at;
  if (header == 12 && n >= 22) {
    w = le16(d + 18);
    h = le16(d + 20);
    bits_at = 24;
  } else if (header >= 16 && n >= 26) {
    w = (int32_t)le32(d + 18);
    h = (int32_t)le32(d + 22);
    bits_at = 28;
  } else {
    return "";
  }
  if (side_too_large(w) || side_too_large(h)) return too_large(w, h);
  if (n >= bits_at + 2 && !bmp_bit_count(le16(d + bits_at)))
    return "picture header claims " + std::to_string(le16(d + bits_at)) + " bits per pixel";
  return "";
}

// A JPEG's claimed size, from the first start-of-frame segment.
std::string check_jpeg(const unsigned char* d, size_t n) {
  size_t at = 2;
  while (at + 4 <= n) {
    if (d[at] != 0xff) return "";  // not a marker: left to the decoder
    unsigned char m = d[at + 1];
    if (m == 0xff) {  // fill byte
      at++;
      continue;
    }
    if (m == 0xd8 || m == 0x01 || (m >= 0xd0 && m <= 0xd7)) {  // markers without length
      at += 2;
      continue;
    }
    if (m == 0xd9 || m == 0xda) return "";  // end of image, start of scan
    size_t length = be16(d + at + 2);
    bool frame = m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
    if (frame && at + 9 <= n) {
      long long h = be16(d + at + 5), w = be16(d + at + 7);
      return side_too_large(w) || side_too_large(h) ? too_large(w, h) : "";
    }
    if (length < 2) return "";
    at += 2 + length;
  }
  return "";
}

bool supported_depth(int bits) {
  for (int d : {1, 8, 15, 16, 24, 32})
    if (bits == d) return true;
  return false;
}

// Whether every pixel of a paletted surface names a palette entry.
bool indices_in_palette(const SDL_Surface* s) {
  const SDL_Palette* pal = s->format->palette;
  int bits = s->format->BitsPerPixel;
  if (pal->ncolors >= (1 << bits)) return true;
  const Uint8* row = (const Uint8*)s->pixels;
  for (int y = 0; y < s->h; y++, row += s->pitch)
    for (int x = 0; x < s->w; x++) {
      int index = bits == 8 ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
      if (index >= pal->ncolors) return false;
    }
  return true;
}

}  // namespace

std::string check_encoded_picture(const unsigned char* data, size_t size) {
  if (size == 0) return "no picture data";
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return check_bmp(data, size);
  if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
    return check_jpeg(data, size);
  return "";
}

std::string check_decoded_picture(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (!f) return "decoded picture without a pixel format";
  int bits = f->BitsPerPixel, bytes = f->BytesPerPixel;
  if (!supported_depth(bits))
    return "decoded picture of " + std::to_string(bits) + " bits per pixel";
  if (bytes != (bits + 7) / 8)
    return "decoded picture of " + std::to_string(bytes) + " bytes per pixel at " +
           std::to_string(bits) + " bits";
  if (bits <= 8 && (!f->palette || !f->palette->colors || f->palette->ncolors < 1))
    return "decoded picture of " + std::to_string(bits) + " bits per pixel without a palette";
  if (s->w < 1 || s->h < 1 || s->w > picture_max_side || s->h > picture_max_side)
    return "decoded picture of " + std::to_string(s->w) + " x " + std::to_string(s->h) +
           " pixels";
  if (!s->pixels) return "decoded picture without pixels";
  if ((long long)s->pitch * 8 < (long long)s->w * bits)
    return "decoded picture with rows shorter than its width";
  if (bits <= 8 && !indices_in_palette(s)) return "decoded picture with pixels outside its palette";
  return "";
}
