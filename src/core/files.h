// Whole-file and bounded file reading, shared by the pack, the metrics
// reader, the picture and sound loaders and the pack builder; the path join
// of a folder prefix and a file name; checked numbers from a text file; the
// atomic file replacement every save uses.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// Reads the file at `path` into `out`. Returns false when it cannot be
// opened or read.
bool read_whole_file(const char* path, std::string& out);
// Reads at most `limit` bytes of the file at `path` into `out`; `more` tells
// whether the file holds bytes past them. Returns false when it cannot be
// opened or read. Memory use never exceeds the limit, however large the file.
bool read_file_prefix(const char* path, size_t limit, std::string& out, bool& more);
// Writes dir + name (dir ends with its slash, or is empty) into out, which
// holds `size` bytes. Returns false, leaving out empty, when they do not fit.
bool join_path(char* out, size_t size, const char* dir, const char* name);
template <size_t N>
bool join_path(char (&out)[N], const char* dir, const char* name) {
  return join_path(out, N, dir, name);
}
// Reads up to `count` decimal integers from f into values[0..], as "%d %d ..."
// would, stopping at the first that is not there; a value outside int counts
// as not a number. Returns how many were read; the rest keep their values.
int read_numbers(FILE* f, int* values, int count);
// Writes text to path through a temporary file and a rename, so the old file
// survives a failed write and a reader never sees a partial one. The
// temporary name is this writer's own (created exclusively, removed on
// failure); a symbolic link is written through to its target, which keeps
// its folder; the new file keeps the old one's permissions. A file that
// exists but is not writable (read-only mode bits, even for root) or is no
// plain file is left alone. After the rename the folder is synced. When no
// temporary file can be made beside it (a read-only folder), a file that
// exists and may be written is overwritten in place instead, keeping its
// mode, in a way that keeps the old contents when the new bytes find no room.
// Returns false when nothing was replaced, or when the folder could not be
// synced (the new contents are in place then); every such failure is said in
// one line on standard error naming `path` and the reason.
bool write_file_atomic(const char* path, const char* text);
