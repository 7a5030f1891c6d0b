// Whole-file reading shared by the pack, the metrics reader and the pack
// builder.
#pragma once
#include <string>

// Reads the file at `path` into `out`. Returns false when it cannot be
// opened or read.
bool read_whole_file(const char* path, std::string& out);
