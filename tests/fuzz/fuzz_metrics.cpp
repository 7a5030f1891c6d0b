// A font metrics file as the game reads it (load_metrics), then the game's
// text operations on a fixed text: text_width, print in all four alignments
// and print_wrapped, drawn from a glyph sheet onto the dummy display.
#include "fuzz_files.h"
#include "gfx/font.h"

namespace {
constexpr const char* sample =
    "Tessarine: reach the goal, leave every cell empty.  Arrows 10% \xe9\xff~ "
    "jump to its twin; leave it 5 times";

// A 256 x 64 glyph sheet in the display's format, made once.
SDL_Surface* glyph_sheet() {
  static SDL_Surface* sheet = nullptr;
  if (!sheet) {
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 64, 16, 0xf800, 0x07e0, 0x001f, 0);
    SDL_FillRect(raw, nullptr, 0x7bef);
    sheet = SDL_DisplayFormat(raw);
    SDL_FreeSurface(raw);
  }
  return sheet;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::open_dummy_video();
  fuzz::put_file("font.txt", data, size);
  font f;
  f.load_metrics(fuzz::scratch_dir().c_str(), "font.txt", 4, 12);
  // The sheet is borrowed: the font must not free it.
  f.surface = glyph_sheet();
  f.width = f.surface->w;
  f.height = f.surface->h;
  f.text_width(sample);
  for (text_align align :
       {text_align::left, text_align::centre, text_align::right, text_align::justified}) {
    f.x = 10;
    f.y = 20;
    f.print(sample, align, 0, 0);
    f.print(sample, align, 30, 200);
    f.hit(40, 25);
  }
  f.style = 1;
  f.print_wrapped(sample, 14, text_align::justified, 8, 0);
  f.print_wrapped(sample, 14, text_align::centre, 8, 100);
  f.surface = nullptr;
  return 0;
}
