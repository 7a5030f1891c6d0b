// The sprite: loading a picture from the pack (or a plain file) into the
// display format, and drawing it whole, by frame or by part onto `screen`,
// or blending a colour-keyed frame onto it directly.
#include "gfx/sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "core/files.h"
#include "gfx/pack.h"
#include "gfx/picture_check.h"
#include "platform/video.h"

#ifdef __EMSCRIPTEN__
// web/sdl_web.js: 1 when the picture is not decoded yet; its top-left pixel
// becomes its colour key when it is.
extern "C" int web_key_top_left(SDL_Surface* picture);
#endif

namespace {

// Screen position as the library's rectangle holds it: truncated toward
// zero, kept inside the 16-bit range.
Sint16 to_pos(float v) {
  if (!(v > -32768.0f)) return -32768;
  if (!(v < 32767.0f)) return 32767;
  return (Sint16)(int)v;
}

// The encoded picture: the pack entry, or the plain file while the pack
// directory is empty. False, with the reason as the library's error text,
// when it cannot be read or is refused before decoding.
bool read_picture(const char* prefix, const char* name, std::vector<unsigned char>& bytes) {
  char path[pack_path_size];
  if (!join_path(path, prefix, name)) {
    SDL_SetError("path too long");
    return false;
  }
  if (pack.count > 0) {
    const char* why = "";
    if (!read_entry(find_entry(name), bytes, &why)) {
      SDL_SetError("%s", why);
      return false;
    }
  } else {
    std::string file;
    bool more = false;
    if (!read_file_prefix(path, (size_t)pack_entry_max_bytes, file, more)) {
      SDL_SetError("Couldn't open %s", path);
      return false;
    }
    if (more) {
      SDL_SetError("file larger than any picture");
      return false;
    }
    bytes.assign(file.begin(), file.end());
  }
  std::string refused = check_encoded_picture(bytes.data(), bytes.size());
  if (!refused.empty()) {
    SDL_SetError("%s", refused.c_str());
    return false;
  }
  return true;
}

// Decodes the picture; null, with the reason as the library's error text,
// when it cannot be read, does not decode, or decodes to a surface that the
// display conversion could not take.
SDL_Surface* decode(const char* prefix, const char* name) {
  std::vector<unsigned char> bytes;
  if (!read_picture(prefix, name, bytes)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
  SDL_Surface* img = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!img) return nullptr;
  std::string refused = check_decoded_picture(img);
  if (!refused.empty()) {
    SDL_FreeSurface(img);
    SDL_SetError("%s", refused.c_str());
    return nullptr;
  }
  return img;
}

// Frames in one row of the picture; 0 when it has no picture, frames wider
// than it or frames without height.
int frame_columns(const sprite& img) {
  float q = img.frame_w > 0 ? (float)img.width / img.frame_w : 0.0f;
  return q >= 1.0f && img.frame_h > 0 ? (int)q : 0;
}

// Source rectangle of frame `number`, frames numbered row by row from the
// top-left. False when there is nothing to draw: a negative number, no
// columns, or a frame below the last row, which lies outside the picture.
bool frame_source(const sprite& img, int number, SDL_Rect& r) {
  int columns = frame_columns(img);
  if (number < 0 || columns == 0) return false;
  int sx = (int)(img.frame_w * (float)(number % columns));
  float sy = (float)(number / columns) * img.frame_h;
  if (!(sy < (float)img.height)) return false;
  r = {(Sint16)sx, (Sint16)(int)sy, (Uint16)(int)img.frame_w, (Uint16)(int)img.frame_h};
  return true;
}

// The mask that spreads a 16-bit pixel's three colour fields apart over 32
// bits (green moved up by 16) so that one multiplication blends all three
// with a 5-bit alpha; 0 for formats without room for it.
Uint32 spread_mask(const SDL_PixelFormat* f) {
  if (f->BitsPerPixel != 16 || f->Amask != 0) return 0;
  Uint32 rb = f->Rmask | f->Bmask;
  if (f->Gmask == 0x07e0 && rb == 0xf81f) return 0x07e0f81f;  // 565
  if (f->Gmask == 0x03e0 && rb == 0x7c1f) return 0x03e07c1f;  // 555
  return 0;
}

// The colour key of a surface's format; the browser's library keeps none
// (its keys become alpha when set), and blend_frame never runs there.
Uint32 format_key(const SDL_PixelFormat* f) {
#ifdef __EMSCRIPTEN__
  (void)f;
  return 0;
#else
  return f->colorkey;
#endif
}

// True when the library takes a 32-bit picture's top-left pixel as its
// colour key itself: the browser's, for a picture it decodes only at its first
// use, so that loading a sheet does not decode it.
bool key_set_when_decoded(SDL_Surface* img) {
#ifdef __EMSCRIPTEN__
  return web_key_top_left(img) != 0;
#else
  (void)img;
  return false;
#endif
}

// Frames a picture may be cut into before blend_frame leaves it to the library.
constexpr int max_cached_frames = 4096;

}  // namespace

// The opaque pixels of every frame as runs along its rows, with their colours
// already spread for blending, so a draw neither reads nor re-encodes the
// picture. The fields up to `spread` say what the runs were built from.
struct sprite::frame_runs {
  SDL_Surface* surface;
  void* pixels;
  int w, h;
  Uint32 key;
  float frame_w, frame_h;
  Uint32 spread;
  struct run {
    int dx, dy, len;  // start and length within the frame, pixels
    int color;        // index of its first pixel in `colors`
  };
  std::vector<run> runs;
  std::vector<int> first;      // frame f's runs are first[f] .. first[f + 1] - 1
  std::vector<Uint32> colors;  // spread source pixels of all runs

  bool built_from(const sprite& img) const {
    const SDL_Surface* s = img.surface;
    return s == surface && s->pixels == pixels && s->w == w && s->h == h &&
           format_key(s->format) == key && img.frame_w == frame_w && img.frame_h == frame_h &&
           spread_mask(s->format) == spread;
  }
};

sprite::sprite() = default;

sprite::~sprite() {
  if (surface) SDL_FreeSurface(surface);
}

int sprite::load(const char* prefix, const char* name, unsigned char colorkey,
                 unsigned char alpha) {
  SDL_Surface* img = decode(prefix, name);
  if (!img) {
    std::fprintf(stderr, "Couldn't load %s: %s\n", name, SDL_GetError());
    return -1;
  }
  // A paletted picture's top-left pixel names its transparent colour (the
  // decoded picture has pixels and a palette at 8 bits or fewer).
  if (colorkey == 1 && img->format->palette) {
    if (SDL_MUSTLOCK(img)) SDL_LockSurface(img);
    Uint8 key = *(Uint8*)img->pixels;
    if (img->format->BitsPerPixel == 1) key >>= 7;  // eight pixels to the byte
    if (SDL_MUSTLOCK(img)) SDL_UnlockSurface(img);
    // Not run-length encoded: the game draws its colour-keyed pictures
    // (glyphs, marker, particles) as small parts of a sheet, and the library
    // walks an encoded sheet from its top-left corner for every such part.
    SDL_SetColorKey(img, SDL_SRCCOLORKEY, key);
  } else if (colorkey == 1 && img->format->BytesPerPixel == 4 && !key_set_when_decoded(img)) {
    // A picture the library decoded to 32 bits (as a browser does): the
    // top-left pixel's value is the transparent colour.
    if (SDL_MUSTLOCK(img)) SDL_LockSurface(img);
    Uint32 key = *(Uint32*)img->pixels;
    if (SDL_MUSTLOCK(img)) SDL_UnlockSurface(img);
    SDL_SetColorKey(img, SDL_SRCCOLORKEY, key);
  }
  if (surface) SDL_FreeSurface(surface);
  runs_.reset();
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

void sprite::draw() {
  SDL_Rect d = {to_pos(x), to_pos(y), 0, 0};
  if (SDL_BlitSurface(surface, nullptr, screen, &d) < 0)
    std::fputs("Blit error: sprite::Blit()\n", stderr);
}

void sprite::draw_frame(int number) {
  SDL_Rect s;
  if (!frame_source(*this, number, s)) return;
  if (!video_ready) return;
  SDL_Rect d = {to_pos(x), to_pos(y), 0, 0};
  if (SDL_BlitSurface(surface, &s, screen, &d) < 0)
    std::fputs("Blit error: sprite::ChooseBlit(int number)\n", stderr);
}

void sprite::draw_part(int sx, int sy, int w, int h) {
  if (!video_ready) return;
  SDL_Rect s = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
  SDL_Rect d = {to_pos(x), to_pos(y), 0, 0};
  if (SDL_BlitSurface(surface, &s, screen, &d) < 0)
    std::fputs("Blit error: sprite::BlitPart(int x, int y, int x1, int y1)\n", stderr);
}

void sprite::set_alpha(int value) {
  if (!surface) return;
  if (SDL_SetAlpha(surface, SDL_SRCALPHA, (Uint8)(value & 255)) < 0)
    std::fputs("Alpha error: sprite::Alpha(int value)", stderr);
}

const sprite::frame_runs* sprite::current_runs() {
  if (runs_ && runs_->built_from(*this)) return runs_.get();
  runs_.reset();
  Uint32 spread = spread_mask(surface->format);
  // Count the frames as draw_frame finds them: whole rows of columns.
  int columns = frame_columns(*this), frames = 0;
  if (columns == 0 || columns > max_cached_frames) return nullptr;
  SDL_Rect r;
  while (frames <= max_cached_frames && frame_source(*this, frames, r)) frames += columns;
  if (frames > max_cached_frames) return nullptr;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) return nullptr;
  auto c = std::make_unique<frame_runs>();
  c->surface = surface;
  c->pixels = surface->pixels;
  c->w = surface->w;
  c->h = surface->h;
  c->key = format_key(surface->format);
  c->frame_w = frame_w;
  c->frame_h = frame_h;
  c->spread = spread;
  for (int f = 0; f < frames; f++) {
    c->first.push_back((int)c->runs.size());
    if (!frame_source(*this, f, r)) continue;
    // The library clips the source rectangle to the picture.
    int x1 = std::min((int)r.x + r.w, surface->w), y1 = std::min((int)r.y + r.h, surface->h);
    for (int y = r.y; y < y1; y++) {
      const Uint16* row = (const Uint16*)((const Uint8*)surface->pixels + y * surface->pitch);
      for (int x = r.x; x < x1;) {
        if (row[x] == c->key) {
          x++;
          continue;
        }
        frame_runs::run run = {x - r.x, y - r.y, 0, (int)c->colors.size()};
        for (; x < x1 && row[x] != c->key; x++, run.len++)
          c->colors.push_back((row[x] | (Uint32)row[x] << 16) & spread);
        c->runs.push_back(run);
      }
    }
  }
  c->first.push_back((int)c->runs.size());
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  runs_ = std::move(c);
  return runs_.get();
}

bool sprite::blend_frame(int number, int value) {
  Uint32 alpha = (Uint32)value & 255;
  if (alpha == 255) return false;  // the library copies then, unblended
  if (!surface || !screen || !(surface->flags & SDL_SRCCOLORKEY)) return false;
  Uint32 mask = spread_mask(surface->format);
  if (!mask || !same_format(surface->format, screen->format, alpha_mask::compared)) return false;
  const frame_runs* c = current_runs();
  if (!c) return false;
  // The top 5 bits of the opacity, as the library blends 16-bit pictures
  // without a key; below 8 nothing changes.
  alpha >>= 3;
  if (number < 0 || number >= (int)c->first.size() - 1 || !video_ready || alpha == 0) return true;
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0) return false;
  const SDL_Rect& clip = screen->clip_rect;
  int left = clip.x, right = clip.x + clip.w, top = clip.y, bottom = clip.y + clip.h;
  int ox = to_pos(x), oy = to_pos(y);
  for (int i = c->first[number]; i < c->first[number + 1]; i++) {
    const frame_runs::run& run = c->runs[i];
    int py = oy + run.dy;
    if (py < top || py >= bottom) continue;
    int x0 = ox + run.dx, x1 = x0 + run.len;
    int skip = x0 < left ? left - x0 : 0;
    if (x1 > right) x1 = right;
    if (x0 + skip >= x1) continue;
    Uint16* d = (Uint16*)((Uint8*)screen->pixels + py * screen->pitch) + x0 + skip;
    const Uint32* s = c->colors.data() + run.color + skip;
    for (int n = x1 - x0 - skip; n > 0; n--, d++, s++) {
      Uint32 v = (*d | (Uint32)*d << 16) & mask;
      v += (*s - v) * alpha >> 5;
      v &= mask;
      *d = (Uint16)(v | v >> 16);
    }
  }
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  return true;
}
