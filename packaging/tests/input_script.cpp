// A scripted player for the installed game, loaded with LD_PRELOAD: each call
// of SDL_PollEvent is one frame of the game's main loop, and before it the
// script's key presses for that frame are pushed into SDL's event queue. The
// game itself stays untouched, so the test plays the very program a player
// installs.
//
// The script (the file named by TESS_INPUT_SCRIPT) holds one command a line:
//   wait N    let N frames pass
//   down KEY  press KEY;  up KEY  release it
// KEY is return, space, up, down, left, right or a lower-case letter. Blank
// lines and lines starting with '#' are skipped. A script that cannot be read
// or holds a bad line stops the game with status 3 and a message.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
struct command {
  int frames;   // frames to let pass before the key event
  int key;      // SDL key symbol; 0 = no event
  bool down;
};

struct key_name {
  const char* name;
  int sym;
};

constexpr key_name key_names[] = {
    {"return", SDLK_RETURN}, {"space", SDLK_SPACE}, {"up", SDLK_UP},
    {"down", SDLK_DOWN},     {"left", SDLK_LEFT},   {"right", SDLK_RIGHT},
};

std::vector<command> script;
size_t next_command = 0;
int frames_left = 0;
bool loaded = false;

[[noreturn]] void fail(const char* what, const char* detail) {
  fprintf(stderr, "input script: %s%s\n", what, detail);
  _exit(3);
}

int key_sym(const char* name) {
  for (const auto& k : key_names)
    if (strcmp(k.name, name) == 0) return k.sym;
  if (name[0] >= 'a' && name[0] <= 'z' && name[1] == '\0') return name[0];
  fail("unknown key ", name);
}

void load() {
  loaded = true;
  const char* path = getenv("TESS_INPUT_SCRIPT");
  if (!path) fail("TESS_INPUT_SCRIPT is not set", "");
  FILE* f = fopen(path, "r");
  if (!f) fail("cannot open ", path);
  char line[128];
  int pending_frames = 0;
  while (fgets(line, sizeof line, f)) {
    char word[16], arg[16];
    if (line[0] == '#' || sscanf(line, "%15s %15s", word, arg) < 1) continue;
    if (strcmp(word, "wait") == 0) {
      pending_frames += atoi(arg);
    } else if (strcmp(word, "down") == 0 || strcmp(word, "up") == 0) {
      script.push_back({pending_frames, key_sym(arg), word[0] == 'd'});
      pending_frames = 0;
    } else {
      fail("bad line: ", line);
    }
  }
  fclose(f);
  if (!script.empty()) frames_left = script[0].frames;
}

void push_key(int sym, bool down) {
  using push_fn = int (*)(SDL_Event*);
  static push_fn real_push = reinterpret_cast<push_fn>(dlsym(RTLD_NEXT, "SDL_PushEvent"));
  if (!real_push) fail("SDL_PushEvent not found", "");
  SDL_Event e;
  memset(&e, 0, sizeof e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = static_cast<SDLKey>(sym);
  real_push(&e);
}
}  // namespace

extern "C" int SDL_PollEvent(SDL_Event* event) {
  using poll_fn = int (*)(SDL_Event*);
  static poll_fn real_poll = reinterpret_cast<poll_fn>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
  if (!real_poll) fail("SDL_PollEvent not found", "");
  if (!loaded) load();
  // Every command whose frame has come is pushed; several may share a frame.
  while (next_command < script.size() && frames_left <= 0) {
    const command& c = script[next_command++];
    push_key(c.key, c.down);
    if (next_command < script.size()) frames_left = script[next_command].frames;
  }
  frames_left--;
  return real_poll(event);
}
