// A temporary folder under $TMPDIR (/tmp when unset) that removes itself, with
// everything in it, when its owner goes. Header only, standard library and
// POSIX, so benchmarks can use it without the test harness.
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace harness {

// The folder temporary files go to: $TMPDIR when set and not empty, else /tmp.
inline std::string temp_root() {
  const char* t = getenv("TMPDIR");
  return (t && *t) ? std::string(t) : std::string("/tmp");
}

class temp_dir {
 public:
  // Makes <temp_root>/<prefix>-XXXXXX; aborts when it cannot, as nothing in a
  // test or benchmark can go on without it.
  explicit temp_dir(const std::string& prefix) : owner_(getpid()) {
    std::string tmpl = temp_root() + "/" + prefix + "-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
      perror(tmpl.c_str());
      abort();
    }
    path_ = buf.data();
  }
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
  // Removes the folder, but only in the process that made it: a forked child
  // that exits must not take its parent's files away.
  ~temp_dir() {
    if (getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  pid_t owner_;
  std::string path_;
};

// A file name in a fresh temporary folder that goes with the owner; the file
// itself is not made.
class temp_file {
 public:
  explicit temp_file(const std::string& prefix, const std::string& name)
      : dir_(prefix), path_(dir_.path() + "/" + name) {}
  const std::string& path() const { return path_; }

 private:
  temp_dir dir_;
  std::string path_;
};

}  // namespace harness
