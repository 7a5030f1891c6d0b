// Headless test harness (see harness.h).
#include "harness/harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "program/app.h"
#include "core/state.h"
#include "harness/temp_dir.h"
#include "layout_table.h"
#include "platform/video.h"

namespace fs = std::filesystem;

namespace harness {

namespace {
// Folders made for the current test; they go when the test ends (or, outside
// GoogleTest, at process exit).
std::vector<std::unique_ptr<temp_dir>>& test_folders() {
  static std::vector<std::unique_ptr<temp_dir>> folders;
  return folders;
}

const std::string& new_test_folder(const char* prefix) {
  test_folders().push_back(std::make_unique<temp_dir>(prefix));
  return test_folders().back()->path();
}
}  // namespace

void remove_test_folders() { test_folders().clear(); }

std::string make_game_dir(const std::string& media_from) {
  const std::string dir = new_test_folder("tessarine-test");
  fs::path root(dir);
  fs::create_directories(root / "media");
  if (!media_from.empty()) {
    for (const auto& e : fs::directory_iterator(media_from)) {
      std::string name = e.path().filename().string();
      if (name == "opt.tll" || name == "cont.tll") continue;  // a player's files
      fs::copy(e.path(), root / "media" / name, fs::copy_options::overwrite_existing);
    }
  }
  if (chdir(dir.c_str()) != 0) abort();
  return root.string();
}

std::string dist_media(const std::string& profile) {
  return std::string(TESS_DIST_DIR) + "/" + profile + "/media";
}

std::vector<const char*> profile_names() {
  std::vector<const char*> names;
  for (const layout::screen_layout& l : layout::layouts)
    if (std::string(l.name) != "other") names.push_back(l.name);
  return names;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool file_exists(const std::string& path) { return fs::exists(path); }

game_state& game() {
  static game_state value;
  return value;
}

level_in_play& play() { return game().play; }

void start_game() { game_startup(game(), "./tessarine"); }

void run_frames(int n) {
  for (int i = 0; i < n && running; i++) loop_pass(game(), false);
}

void push_key(SDLKey sym, bool down) {
  SDL_Event e = {};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

void push_joy_button(int button, bool down) {
  SDL_Event e = {};
  e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.button = static_cast<Uint8>(button);
  e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

void push_mouse(int x, int y, bool down, Uint8 button) {
  SDL_Event e = {};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  SDL_PushEvent(&e);
}

void tap_key(SDLKey sym) {
  push_key(sym, true);
  run_frames(1);
  push_key(sym, false);
  run_frames(1);
}

void click(int x, int y) {
  push_mouse(x, y, true);
  run_frames(1);
  push_mouse(x, y, false);
  run_frames(1);
}

Uint32 pixel_rgb(int x, int y) {
  SDL_Surface* s = screen;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  SDL_LockSurface(s);
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  switch (s->format->BytesPerPixel) {
    case 1: v = *p; break;
    case 2: v = *reinterpret_cast<const Uint16*>(p); break;
    case 3: v = p[0] | (p[1] << 8) | (p[2] << 16); break;
    default: v = *reinterpret_cast<const Uint32*>(p); break;
  }
  SDL_UnlockSurface(s);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return (r << 16) | (g << 8) | b;
}

int distinct_colors() {
  std::set<Uint32> seen;
  if (!screen) return 0;
  for (int y = 0; y < screen->h; y += 2)
    for (int x = 0; x < screen->w; x += 2) seen.insert(pixel_rgb(x, y));
  return static_cast<int>(seen.size());
}

void save_screen(const std::string& path) {
  if (screen) SDL_SaveBMP(screen, path.c_str());
}

std::string use_disk_audio(int delay_ms) {
  const std::string path = new_test_folder("tessarine-audio") + "/mixer.raw";
  write_file(path, "");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", std::to_string(delay_ms).c_str(), 1);
  return path;
}

stderr_capture::stderr_capture() : file_("tessarine-stderr", "stderr.txt") {
  fflush(stderr);
  int fd = open(file_.path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) abort();
  saved_fd_ = dup(2);
  dup2(fd, 2);
  close(fd);
}

std::string stderr_capture::text() {
  if (!done_) {
    fflush(stderr);
    dup2(saved_fd_, 2);
    close(saved_fd_);
    done_ = true;
  }
  return read_file(file_.path());
}

stderr_capture::~stderr_capture() { text(); }

}  // namespace harness
