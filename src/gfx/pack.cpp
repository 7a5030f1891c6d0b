// Reading the picture pack: the directory gfx.def into the global `pack`,
// the name lookup, and one entry's bytes out of gfx.pak.
#include "gfx/pack.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/files.h"
#include "core/text_cursor.h"

pack_directory pack;

void read_pack_dir(const char* prefix, const char* pak_name, const char* def_name) {
  join_path(pack.pak_path, prefix, pak_name);
  std::string text;
  bool more = false;
  if (!join_path(pack.def_path, prefix, def_name) ||
      !read_file_prefix(pack.def_path, pack_dir_max_bytes, text, more)) {
    std::fprintf(stderr, "Couldn't load %s%s\n", prefix, def_name);
    std::exit(1);
  }
  // Past the byte limit the text ends at the last line end before it, so no
  // token is cut in two.
  if (more) {
    size_t cut = text.find_last_of('\n');
    text.resize(cut == std::string::npos ? 0 : cut);
  }
  text_cursor in(text.data(), text.size());
  int i = 0;
  for (; i < pack_max_entries; i++) {
    // A number that is not there reads as 0.
    pack.offsets[i] = pack.sizes[i] = 0;
    pack.name_too_long[i] =
        in.word(pack.names[i], pack_name_size) > (size_t)pack_name_max;
    in.integer(pack.offsets[i]);
    in.integer(pack.sizes[i]);
    if (std::strcmp(pack.names[i], pack_end_name) == 0) break;
  }
  pack.count = i;
  if (more && i == pack_max_entries)
    std::fprintf(stderr, "%s: longer than %d bytes without \"end\"; the rest is not read\n",
                 def_name, (int)pack_dir_max_bytes);
}

int find_entry(const char* name) {
  if (pack.count <= 0) return -1;
  if (pack.count == 1) return 0;
  for (int i = 0; i < pack.count - 1; i++)
    if (std::strcmp(name, pack.names[i]) == 0) return i;
  return pack.count - 1;
}

bool read_entry(int index, std::vector<unsigned char>& out, const char** why) {
  out.clear();
  if (index < 0 || index >= pack.count) {
    *why = "no such entry in gfx.def";
    return false;
  }
  if (pack.name_too_long[index]) {
    *why = "entry name longer than 31 characters in gfx.def";
    return false;
  }
  long long offset = pack.offsets[index], size = pack.sizes[index];
  if (offset < 0 || size < 0) {
    *why = "negative offset or length in gfx.def";
    return false;
  }
  if (size == 0) {
    *why = "empty entry in gfx.def";
    return false;
  }
  FILE* f = std::fopen(pack.pak_path, "rb");
  if (!f) {
    *why = "can't open gfx.pak";
    return false;
  }
  long file_size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) file_size = std::ftell(f);
  if (file_size < 0 || offset + size > file_size) {
    std::fclose(f);
    *why = "entry reaches past the end of gfx.pak";
    return false;
  }
  if (size > pack_entry_max_bytes) {
    std::fclose(f);
    *why = "entry larger than any picture in gfx.def";
    return false;
  }
  try {
    out.resize((size_t)size);
  } catch (const std::bad_alloc&) {
    std::exit(1);
  }
  bool ok = std::fseek(f, (long)offset, SEEK_SET) == 0 &&
            std::fread(out.data(), 1, out.size(), f) == out.size();
  std::fclose(f);
  if (!ok) {
    out.clear();
    *why = "can't read gfx.pak";
    return false;
  }
  return true;
}
