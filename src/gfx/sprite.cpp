// The sprite: loading a picture from the pack (or a plain file) into the
// display format, and drawing it whole, by frame or by part onto `screen`.
#include "gfx/sprite.h"

#include <SDL_image.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "gfx/pack.h"
#include "platform/video.h"

namespace {

// Screen position as the library's rectangle holds it: truncated toward
// zero, kept inside the 16-bit range.
Sint16 to_pos(float v) {
  if (!(v > -32768.0f)) return -32768;
  if (!(v < 32767.0f)) return 32767;
  return (Sint16)(int)v;
}

SDL_Surface* decode(const char* prefix, const char* name) {
  char path[pack_path_size];
  int n = std::snprintf(path, sizeof path, "%s%s", prefix, name);
  if (n < 0 || n >= (int)sizeof path) {
    SDL_SetError("path too long");
    return nullptr;
  }
  if (pack.count == 0) return IMG_Load(path);
  std::vector<unsigned char> bytes;
  const char* why = "";
  if (!read_entry(find_entry(name), bytes, &why)) {
    SDL_SetError("%s", why);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), (int)bytes.size());
  return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

}  // namespace

sprite::~sprite() {
  if (surface) SDL_FreeSurface(surface);
}

int sprite::Load(const char* prefix, const char* name, unsigned char colorkey,
                 unsigned char alpha) {
  SDL_Surface* img = decode(prefix, name);
  if (!img) {
    std::fprintf(stderr, "Couldn't load %s: %s\n", name, SDL_GetError());
    return -1;
  }
  // A paletted picture's top-left pixel names its transparent colour.
  if (colorkey == 1 && img->format->palette && img->w > 0 && img->h > 0) {
    if (SDL_MUSTLOCK(img)) SDL_LockSurface(img);
    Uint8 key = *(Uint8*)img->pixels;
    if (SDL_MUSTLOCK(img)) SDL_UnlockSurface(img);
    // Run-length encoded: colour-keyed pictures (glyphs, marker, particles)
    // then blit by skipping their transparent runs.
    SDL_SetColorKey(img, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
  }
  if (surface) SDL_FreeSurface(surface);
  surface = alpha == 1 ? SDL_DisplayFormatAlpha(img) : SDL_DisplayFormat(img);
  SDL_FreeSurface(img);
  if (!surface) {
    std::fprintf(stderr, "Couldn't convert image: %s\n", SDL_GetError());
    width = height = 0;
    return -1;
  }
  width = surface->w;
  height = surface->h;
  frame_w = (float)width;
  frame_h = (float)height;
  return 0;
}

void sprite::Blit() {
  SDL_Rect d = {to_pos(x), to_pos(y), 0, 0};
  if (SDL_BlitSurface(surface, nullptr, screen, &d) < 0)
    std::fputs("Blit error: sprite::Blit()\n", stderr);
}

void sprite::ChooseBlit(int number) {
  if (number < 0) return;
  // Zero columns (no picture, or frames wider than it) draw nothing.
  float q = frame_w > 0 ? (float)width / frame_w : 0.0f;
  if (!(q >= 1.0f) || !(frame_h > 0)) return;
  int columns = (int)q;
  int sx = (int)(frame_w * (float)(number % columns));
  float sy = (float)(number / columns) * frame_h;
  // A frame below the last row lies outside the picture: nothing to draw.
  if (!(sy < (float)height)) return;
  if (!video_ready) return;
  SDL_Rect s = {(Sint16)sx, (Sint16)(int)sy, (Uint16)(int)frame_w, (Uint16)(int)frame_h};
  SDL_Rect d = {to_pos(x), to_pos(y), 0, 0};
  if (SDL_BlitSurface(surface, &s, screen, &d) < 0)
    std::fputs("Blit error: sprite::ChooseBlit(int number)\n", stderr);
}

void sprite::BlitPart(int sx, int sy, int w, int h) {
  if (!video_ready) return;
  SDL_Rect s = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
  SDL_Rect d = {to_pos(x), to_pos(y), 0, 0};
  if (SDL_BlitSurface(surface, &s, screen, &d) < 0)
    std::fputs("Blit error: sprite::BlitPart(int x, int y, int x1, int y1)\n", stderr);
}

void sprite::Alpha(int value) {
  if (!surface) return;
  // Keeping the RLE flag here keeps the encoding across alpha changes.
  if (SDL_SetAlpha(surface, SDL_SRCALPHA | SDL_RLEACCEL, (Uint8)(value & 255)) < 0)
    std::fputs("Alpha error: sprite::Alpha(int value)", stderr);
}
