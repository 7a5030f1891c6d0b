// The picture pack as the game reads it: gfx.def (the directory), the name
// lookup, each entry's bytes out of gfx.pak, and the picture decode and
// conversion of sprite::load, then drawing the picture whole, by frame and
// blended. An input is gfx.def's bytes, one NUL byte, then gfx.pak's bytes
// (no NUL: all of it is gfx.def and gfx.pak is empty).
#include <cstring>
#include <vector>

#include "fuzz_files.h"
#include "gfx/pack.h"
#include "gfx/sprite.h"

namespace {
constexpr int max_pictures = 6;  // entries loaded per input
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::open_dummy_video();
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  size_t def_size = nul ? static_cast<size_t>(nul - data) : size;
  fuzz::put_file(pack_dir_file, data, def_size);
  size_t pak_at = nul ? def_size + 1 : size;
  fuzz::put_file(pack_data_file, data + pak_at, size - pak_at);

  const char* dir = fuzz::scratch_dir().c_str();
  read_pack_dir(dir, pack_data_file, pack_dir_file);
  find_entry("klocki.jpg");  // a name the game asks for, present or not
  int count = pack.count < max_pictures ? pack.count : max_pictures;
  for (int i = 0; i < count; i++) {
    char name[pack_name_size];
    std::memcpy(name, pack.names[i], sizeof name);
    std::vector<unsigned char> bytes;
    const char* why = "";
    read_entry(find_entry(name), bytes, &why);
    sprite img;
    if (img.load(dir, name, i & 1, (i >> 1) & 1) != 0) continue;
    img.draw();
    img.frame_w = img.frame_h = 8;
    img.draw_frame(1);
    img.draw_part(2, 2, 5, 5);
    img.blend_frame(0, 128);
  }
  return 0;
}
