// The pack builder's core: checks a list of picture files and writes gfx.pak
// and gfx.def from them. Used by tools/pack (tess_pack) and by the tests.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/files.h"
#include "gfx/pack.h"
#include "pack/pack_build.h"

namespace {

std::string basename_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Empty when the name fits the directory format, else the reason.
std::string name_fault(const std::string& name) {
  if (name.empty()) return "empty name";
  if ((int)name.size() > pack_name_max) return "name longer than 31 characters";
  for (unsigned char c : name)
    if (std::isspace(c)) return "name contains white space";
  if (name == pack_end_name) return "name \"end\" closes the directory";
  return "";
}

bool write_whole(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return (std::fclose(f) == 0) && ok;
}

}  // namespace

bool build_pack(const std::string& out_dir, const std::vector<std::string>& files,
                std::string& error) {
  if ((int)files.size() > pack_max_entries) {
    error = "more than 1000 files";
    return false;
  }
  std::string data;
  std::string def;
  std::set<std::string> seen;
  for (const std::string& path : files) {
    std::string name = basename_of(path);
    std::string fault = name_fault(name);
    if (fault.empty() && !seen.insert(name).second) fault = "name given twice";
    if (!fault.empty()) {
      error = path + ": " + fault;
      return false;
    }
    std::string bytes;
    if (!read_whole_file(path.c_str(), bytes)) {
      error = path + ": " + std::strerror(errno);
      return false;
    }
    if (data.size() + bytes.size() > (size_t)INT_MAX) {
      error = path + ": pack would exceed 2 GiB";
      return false;
    }
    char record[pack_name_size + 32];
    std::snprintf(record, sizeof record, "%s %zu %zu\n", name.c_str(), data.size(),
                  bytes.size());
    def += record;
    data += bytes;
  }
  def += pack_end_name;
  def += "\n";

  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  // Written under temporary names and renamed, so a failed run leaves no
  // half-written pack behind.
  std::string pak = out_dir + "/" + pack_data_file;
  std::string dir = out_dir + "/" + pack_dir_file;
  if (!write_whole(pak + ".tmp", data.data(), data.size()) ||
      !write_whole(dir + ".tmp", def.data(), def.size()) ||
      std::rename((pak + ".tmp").c_str(), pak.c_str()) != 0 ||
      std::rename((dir + ".tmp").c_str(), dir.c_str()) != 0) {
    error = out_dir + ": " + std::strerror(errno);
    std::remove((pak + ".tmp").c_str());
    std::remove((dir + ".tmp").c_str());
    return false;
  }
  return true;
}
