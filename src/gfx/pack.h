// The picture pack: gfx.pak holds encoded pictures back to back, gfx.def
// names each one's byte range.
#pragma once
#include <cstddef>
#include <vector>

constexpr int pack_max_entries = 1000;
constexpr int pack_name_size = 32;  // 31 characters and the NUL
constexpr int pack_path_size = 255;

struct pack_directory {
  int count = 0;
  int sizes[pack_max_entries] = {};
  int offsets[pack_max_entries] = {};
  char names[pack_max_entries][pack_name_size] = {};
  char def_path[pack_path_size] = {};
  char pak_path[pack_path_size] = {};
};

extern pack_directory pack;

// Reads prefix + def_name into `pack`; a missing directory file ends the
// program (status 0) after "Couldn't load %s\n".
void read_pack_dir(const char* prefix, const char* pak_name, const char* def_name);
// Entry index used for `name` (the last entry when no other matches).
int find_entry(const char* name);
// Reads entry `index` from the data file into `out`. Returns false with a
// reason in `why` when the data file is missing or the range does not fit it.
bool read_entry(int index, std::vector<unsigned char>& out, const char** why);
