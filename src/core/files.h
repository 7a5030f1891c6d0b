// Whole-file and bounded file reading, shared by the pack, the metrics
// reader, the picture and sound loaders and the pack builder.
#pragma once
#include <cstddef>
#include <string>

// Reads the file at `path` into `out`. Returns false when it cannot be
// opened or read.
bool read_whole_file(const char* path, std::string& out);
// Reads at most `limit` bytes of the file at `path` into `out`; `more` tells
// whether the file holds bytes past them. Returns false when it cannot be
// opened or read. Memory use never exceeds the limit, however large the file.
bool read_file_prefix(const char* path, size_t limit, std::string& out, bool& more);
