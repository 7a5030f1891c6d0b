// The picture pack: gfx.pak holds encoded pictures back to back, gfx.def
// names each one's byte range. The game reads it; tools/pack writes it.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// gfx.def is a text file of records "<name> <offset> <length>" (white space
// between tokens; one record per line when written by the pack builder),
// closed by a record named "end" whose numbers may be absent. Offsets and
// lengths are bytes from the start of gfx.pak.
constexpr const char* pack_data_file = "gfx.pak";
constexpr const char* pack_dir_file = "gfx.def";
constexpr const char* pack_end_name = "end";
constexpr int pack_max_entries = 1000;
constexpr int pack_name_max = 31;   // characters of an entry name
constexpr int pack_name_size = pack_name_max + 1;  // with the NUL
constexpr int pack_path_size = 255;
// Bytes of gfx.def read at most: 1000 records fit many times over.
constexpr size_t pack_dir_max_bytes = 1 << 20;
// Bytes of one entry read at most: a 4096 x 4096 true-colour BMP with its
// headers; the game has no larger picture.
constexpr long long pack_entry_max_bytes = 4096LL * 4096 * 4 + 65536;

struct pack_directory {
  int count = 0;
  int sizes[pack_max_entries] = {};
  int offsets[pack_max_entries] = {};
  char names[pack_max_entries][pack_name_size] = {};  // cut to 31 characters
  bool name_too_long[pack_max_entries] = {};  // the entry cannot be read
  char def_path[pack_path_size] = {};
  char pak_path[pack_path_size] = {};
};

extern pack_directory pack;

// Reads prefix + def_name into `pack` (at most 1000 records before "end",
// from at most pack_dir_max_bytes bytes; a longer file without "end" is
// reported in one line). A missing directory file ends the program (status 1)
// after "Couldn't load %s\n".
void read_pack_dir(const char* prefix, const char* pak_name, const char* def_name);
// Entry index used for `name` (the last entry when no other matches).
int find_entry(const char* name);
// Reads entry `index` from the data file into `out`. Returns false with a
// reason in `why` when the entry's name was too long, its offset or length is
// negative, it is empty or larger than pack_entry_max_bytes, the data file is
// missing or the range does not fit in it; nothing is read outside the file.
// Ends the program (status 1) when memory runs out.
bool read_entry(int index, std::vector<unsigned char>& out, const char** why);
