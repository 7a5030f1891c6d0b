// The pack builder's core, for tools/pack (tess_pack) and the tests; the game
// only reads packs (gfx/pack.h).
#pragma once
#include <string>
#include <vector>

// Writes out_dir/gfx.pak (the files' bytes in the given order) and
// out_dir/gfx.def (one record per file, named by its basename, then "end").
// Returns false with a message in `error` for a missing or unreadable file, a
// basename longer than 31 characters, with white space, named "end" or given
// twice, more than 1000 files, or a pack past 2 GiB; nothing is written then.
bool build_pack(const std::string& out_dir, const std::vector<std::string>& files,
                std::string& error);
