// Choosing the save directory and making the player's one on the first save.
#include "save/save_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/files.h"
#include "core/state.h"

namespace {
std::string pending_base;  // non-empty: directories below it still to be made
bool notice_pending = false;  // the save directory was dropped; not yet shown
bool failed_save_pending = false;  // a save failed; not yet shown

// The saves in `dir` that can be written where they are: existing plain files
// whose mode bits and owner allow it (as the save writer checks them).
std::vector<std::string> writable_saves(const std::string& dir) {
  std::vector<std::string> names;
  for (const char* name : {"cont.tll", "opt.tll"}) {
    const std::string path = dir + name;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) && access(path.c_str(), W_OK) == 0)
      names.push_back(name);
  }
  return names;
}

bool absolute(const char* path) { return path && path[0] == '/'; }

// The path without its trailing slashes ("/" stays "/").
std::string without_trailing_slash(const char* path) {
  std::string s = path;
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes each directory of `dir` (which ends in '/') longer than `base` that
// is missing, with mode 700. Returns 0, or the errno of the step that failed.
int make_below(const std::string& dir, const std::string& base) {
  for (size_t p = base.size(); p < dir.size(); p++) {
    if (dir[p] != '/' || p <= base.size()) continue;
    std::string part = dir.substr(0, p);
    if (mkdir(part.c_str(), 0700) == 0) {
      chmod(part.c_str(), 0700);  // whatever the umask took away
    } else if (errno != EEXIST) {
      return errno;
    } else if (!is_directory(part)) {
      return ENOTDIR;
    }
  }
  return 0;
}
}  // namespace

std::string save_dir_too_long(const std::string& dir) {
  return "save directory " + dir + " is longer than " + std::to_string(save_dir_max) +
         " characters";
}

bool user_save_dir(const char* xdg_data_home, const char* home, std::string* dir,
                   std::string* base, std::string* why) {
  if (absolute(xdg_data_home)) {
    *base = "/";
    *dir = without_trailing_slash(xdg_data_home);
  } else if (absolute(home)) {
    *base = without_trailing_slash(home);
    *dir = *base + (*base == "/" ? "" : "/") + ".local/share";
  } else {
    *why = home && home[0] ? "HOME is not an absolute path" : "HOME is not set";
    return false;
  }
  *dir += (*dir == "/" ? "" : "/");
  *dir += "tessarine/";
  if (dir->size() > static_cast<size_t>(save_dir_max)) {
    *why = save_dir_too_long(*dir);
    return false;
  }
  return true;
}

void use_save_dir(const std::string& dir, const std::string& base) {
  save_dir = dir;
  pending_base = base;
  notice_pending = false;
  failed_save_pending = false;
}

void drop_save_dir(const std::string& why) {
  fprintf(stderr, "No saves: %s; progress is kept for this run only\n", why.c_str());
  save_dir.clear();
  pending_base.clear();
  notice_pending = true;
}

bool save_dir_ready() {
  if (save_dir.empty()) return false;
  if (pending_base.empty()) return true;
  int err = make_below(save_dir, pending_base);
  if (err == 0 && access(save_dir.c_str(), W_OK | X_OK) != 0) {
    err = errno;
    // A folder that cannot be written may hold files that can: those are
    // saved in place, and the folder is kept for them.
    const std::vector<std::string> kept = writable_saves(save_dir);
    if (kept.size() == 1)
      fprintf(stderr, "%s cannot be written (%s); only %s is saved, in place\n", save_dir.c_str(),
              strerror(err), kept[0].c_str());
    if (!kept.empty()) err = 0;
  }
  if (err != 0) {
    drop_save_dir("save directory " + save_dir + " cannot be made or written (" +
                  strerror(err) + ")");
    return false;
  }
  pending_base.clear();
  return true;
}

bool take_saves_off_notice() {
  bool pending = notice_pending;
  notice_pending = false;
  return pending;
}

bool save_file(const char* name, const char* text) {
  if (!save_dir_ready()) return false;
  const std::string path = save_dir + name;
  if (write_file_atomic(path.c_str(), text)) return true;
  note_failed_save();
  return false;
}

int read_save_file(const char* name, std::size_t limit, std::string& text, std::string& why) {
  if (save_dir.empty()) return 0;
  const std::string path = save_dir + name;
  bool more = false;
  if (!read_file_prefix(path.c_str(), limit, text, more)) return 0;
  if (!more) return 1;
  why = "larger than " + std::to_string(limit) + " bytes";
  return -1;
}

void note_failed_save() { failed_save_pending = true; }

bool take_failed_save_notice() {
  bool pending = failed_save_pending;
  failed_save_pending = false;
  return pending;
}
