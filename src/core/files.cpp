// Whole-file and bounded file reading with stdio, in binary mode; the path
// join; the number reader; the atomic file replacement.
#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

bool read_whole_file(const char* path, std::string& out) {
  out.clear();
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool join_path(char* out, size_t size, const char* dir, const char* name) {
  if (size == 0) return false;
  int n = std::snprintf(out, size, "%s%s", dir, name);
  if (n < 0 || (size_t)n >= size) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool read_file_prefix(const char* path, size_t limit, std::string& out, bool& more) {
  out.clear();
  more = false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buf[65536];
  while (out.size() < limit) {
    size_t want = limit - out.size() < sizeof buf ? limit - out.size() : sizeof buf;
    size_t n = std::fread(buf, 1, want, f);
    if (n == 0) break;
    out.append(buf, n);
  }
  if (out.size() == limit && !std::ferror(f)) more = std::fgetc(f) != EOF;
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

namespace {
// One decimal integer as "%d" reads it (white space, an optional sign,
// digits), but checked: a value outside int is not a number. False, with
// `value` untouched, when no number is there.
bool read_number(FILE* f, int& value) {
  int c;
  do c = getc(f);
  while (c != EOF && isspace(c));
  bool negative = c == '-';
  if (c == '+' || c == '-') c = getc(f);
  if (c == EOF || !isdigit(c)) return false;
  long long n = 0;
  bool fits = true;
  for (; c != EOF && isdigit(c); c = getc(f)) {
    n = n * 10 + (c - '0');
    if (n > (long long)INT_MAX + 1) {
      fits = false;
      n = 0;  // the rest of the digits are read but not counted
    }
  }
  if (c != EOF) ungetc(c, f);
  if (negative) n = -n;
  if (!fits || n > INT_MAX || n < INT_MIN) return false;
  value = (int)n;
  return true;
}
}  // namespace

int read_numbers(FILE* f, int* values, int count) {
  int got = 0;
  while (got < count && read_number(f, values[got])) got++;
  return got;
}

namespace {

// The folder part of a path, with its trailing separator; empty for a bare name.
std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save replaces: `path` itself, or the end of its chain of
// symbolic links, so that a link stays a link and its target gets the new
// contents. Empty when the chain is longer than 16 links or unreadable.
std::string save_target(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops <= 16; hops++) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char link[4096];
    ssize_t n = readlink(p.c_str(), link, sizeof link);
    if (n <= 0 || n >= (ssize_t)sizeof link) return std::string();
    std::string to(link, (size_t)n);
    p = to[0] == '/' ? to : folder_of(p) + to;
  }
  return std::string();
}

// Permissions a new file gets from fopen: 0666 less the process's umask.
mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool write_all(int fd, const char* text, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, text, length);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // no progress: no room for the bytes
    if (n <= 0) return false;
    text += n;
    length -= (size_t)n;
  }
  return true;
}

// Says in one line that `path` was not saved and why; returns false.
bool not_saved(const char* path, const char* why) {
  fprintf(stderr, "Couldn't save %s: %s\n", path, why);
  return false;
}

// Makes the folder's new entry durable. File systems that cannot sync a
// folder say EINVAL or EBADF; that is no failure.
bool sync_folder(const std::string& folder) {
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0 || errno == EINVAL || errno == EBADF;
  int err = errno;
  close(fd);
  errno = err;
  return ok;
}

// Overwrites an existing file of `old_size` bytes where it is, which keeps its
// mode: the way to save when no temporary file can be made beside it. The new
// text, padded with spaces to the old length (for the small files saves are),
// goes over the old bytes before the file is cut to length: a write refused
// for want of room or by a size limit leaves the old contents whole, and a cut
// that fails leaves the new numbers and spaces, which read the same. Returns
// 0, or the errno of the step that failed.
int write_in_place(const std::string& path, const char* text, off_t old_size) {
  constexpr off_t padded_up_to = 4096;  // bytes
  std::string bytes = text;
  const size_t length = bytes.size();
  if (old_size > (off_t)length && old_size <= padded_up_to)
    bytes.append((size_t)old_size - length, ' ');
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  bool ok = write_all(fd, bytes.data(), bytes.size()) && ftruncate(fd, (off_t)length) == 0 &&
            fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  return ok ? 0 : err;
}

}  // namespace

bool write_file_atomic(const char* path, const char* text) {
  const std::string target = save_target(path);
  if (target.empty()) return not_saved(path, "too many symbolic links or an unreadable one");
  struct stat old;
  const bool existed = stat(target.c_str(), &old) == 0;
  // A file the player made read-only (even for root), or one that is no
  // plain file, is left alone.
  if (existed && !S_ISREG(old.st_mode)) return not_saved(path, "not a plain file");
  if (existed && !(old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
    return not_saved(path, "the file is read-only");
  if (existed && access(target.c_str(), W_OK) != 0) return not_saved(path, strerror(errno));
  // A temporary name of this writer's own, created exclusively, so that two
  // processes saving at once never write into one file.
  std::string tmp_name = target + ".tmp.XXXXXX";
  std::vector<char> tmp(tmp_name.begin(), tmp_name.end());
  tmp.push_back('\0');
  int fd = mkstemp(tmp.data());
  // A folder the player may not write into, holding a file they may: the
  // file is saved in place rather than not at all.
  if (fd < 0 && existed) {
    const int err = write_in_place(target, text, old.st_size);
    return err == 0 || not_saved(path, strerror(err));
  }
  if (fd < 0) return not_saved(path, strerror(errno));
  // The new file keeps the old one's owner (where allowed) and permissions.
  if (existed && (old.st_uid != geteuid() || old.st_gid != getegid()) &&
      fchown(fd, old.st_uid, old.st_gid) != 0) {
    // not allowed: the file becomes this process's, as any new file would
  }
  bool ok = fchmod(fd, existed ? (old.st_mode & 07777) : new_file_mode()) == 0;
  // The bytes must reach the disk before the rename makes them the file.
  ok = ok && write_all(fd, text, strlen(text)) && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(tmp.data(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(tmp.data());
    return not_saved(path, strerror(err));
  }
  if (!sync_folder(folder_of(target)))
    return not_saved(path, (std::string("its folder could not be synced (") + strerror(errno) + ")").c_str());
  return true;
}
