// Records what a player sees, hears and saves while the game runs, for
// scripts/compare_player_view.sh. Loaded with LD_PRELOAD around the game's
// executable or a test program; the game itself is not changed.
//
// It puts itself between the game and SDL / SDL_mixer / the C library:
//   - every frame shown (SDL_Flip, SDL_UpdateRect(s) of the display) is hashed
//     into video.log; SDL_SetVideoMode, the window caption and iconify too;
//   - every SDL_mixer call that makes or changes a sound goes into audio.log,
//     sounds and modules named by a hash of their contents;
//   - every file the game writes ending in ".tll" goes with its contents
//     into saves.log (written in place, or as a new file renamed over it);
//   - every key, button and click the game takes goes into input.log;
//   - on the main thread SDL_GetTicks and SDL_Delay run on a virtual clock
//     that only SDL_Delay moves, so the game runs as fast as it can and the
//     same way each time;
//   - SDL_PollEvent hands out the events of a session script.
// Each line starts with the frame it happened in (the number of SDL_PollEvent
// calls so far, as the game polls once a frame).
//
// Environment:
//   TESS_VIEW_OUT     folder for the logs and pictures (required)
//   TESS_VIEW_SCRIPT  session script (optional), one command a line:
//                       wait N         let N frames pass
//                       down KEY / up KEY / tap KEY (down, a frame, up)
//                       click X Y      left button down at (X, Y), a frame, up
//                       shot NAME      the next frame shown goes to shots/NAME.ppm
//                     KEY: return space up down left right escape backquote,
//                     a letter or digit, or an SDL key number.
//   TESS_VIEW_MAX_FRAMES  ends the process (status 4) after that many frames
//   TESS_VIEW_DUMP    comma-separated frame-shown numbers saved as shots/shown-N.ppm
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define REAL(name) \
  static __typeof__(name)* real_##name; \
  if (!real_##name) real_##name = (__typeof__(name)*)real_symbol(#name)

static void* real_symbol(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    fprintf(stderr, "player view recorder: %s not found\n", name);
    _exit(5);
  }
  return f;
}

static pthread_t main_thread;
static int on_main_thread(void) { return pthread_equal(pthread_self(), main_thread); }

static char out_dir[4096];
static FILE *video_log, *audio_log, *saves_log, *input_log;
static unsigned long frame;       // SDL_PollEvent calls so far
static unsigned long shown;       // frames shown so far
static unsigned long max_frames;  // 0: no limit
static Uint32 clock_ms;           // the virtual clock
static unsigned long ticks_without_delay;

static void fail(const char* what, const char* detail) {
  fprintf(stderr, "player view recorder: %s%s\n", what, detail);
  _exit(3);
}

static FILE* open_log(const char* name) {
  char path[4200];
  snprintf(path, sizeof path, "%s/%s", out_dir, name);
  FILE* f = fopen(path, "w");
  if (!f) fail("cannot write ", path);
  return f;
}

static void log_line(FILE* log, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
static void log_line(FILE* log, const char* fmt, ...) {
  if (!log) return;
  va_list ap;
  va_start(ap, fmt);
  fprintf(log, "%lu ", frame);
  vfprintf(log, fmt, ap);
  fputc('\n', log);
  fflush(log);
  va_end(ap);
}

// ---- hashing --------------------------------------------------------------

static uint64_t hash_bytes(uint64_t h, const void* data, size_t n) {
  const unsigned char* p = (const unsigned char*)data;
  while (n >= 8) {
    uint64_t w;
    memcpy(&w, p, 8);
    h = (h ^ w) * 0x100000001b3ull;
    h ^= h >> 29;
    p += 8;
    n -= 8;
  }
  while (n--) h = (h ^ *p++) * 0x100000001b3ull;
  return h;
}

static uint64_t hash_file(const char* path) {
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  uint64_t h = 0xcbf29ce484222325ull;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) h = hash_bytes(h, buf, n);
  fclose(f);
  return h;
}

// ---- the session script ---------------------------------------------------

typedef struct {
  unsigned long at;  // frame from which it is due
  int kind;          // 0 key down, 1 key up, 2 button down, 3 button up, 4 shot
  int key, x, y;
  char name[64];
} command;

static command* script;
static size_t script_len, next_command;
static char pending_shot[64];
static unsigned long* dump_list;
static size_t dump_len;

static int key_sym(const char* name) {
  static const struct { const char* name; int sym; } names[] = {
      {"return", SDLK_RETURN}, {"space", SDLK_SPACE},   {"up", SDLK_UP},
      {"down", SDLK_DOWN},     {"left", SDLK_LEFT},     {"right", SDLK_RIGHT},
      {"escape", SDLK_ESCAPE}, {"backquote", SDLK_BACKQUOTE}};
  for (size_t i = 0; i < sizeof names / sizeof names[0]; i++)
    if (strcmp(names[i].name, name) == 0) return names[i].sym;
  if (name[1] == '\0' && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return name[0];
  char* end;
  long n = strtol(name, &end, 10);
  if (*end == '\0' && n > 0 && n < SDLK_LAST) return (int)n;
  fail("unknown key ", name);
  return 0;
}

static void add(command c) {
  script = realloc(script, (script_len + 1) * sizeof *script);
  if (!script) fail("out of memory", "");
  script[script_len++] = c;
}

static void load_script(const char* path) {
  FILE* f = fopen(path, "r");
  if (!f) fail("cannot open ", path);
  char line[256];
  unsigned long at = 0;
  while (fgets(line, sizeof line, f)) {
    char word[16], a[64], b[64];
    int n = sscanf(line, "%15s %63s %63s", word, a, b);
    if (n < 1 || word[0] == '#') continue;
    command c;
    memset(&c, 0, sizeof c);
    c.at = at;
    if (strcmp(word, "wait") == 0 && n == 2) {
      at += strtoul(a, NULL, 10);
    } else if ((strcmp(word, "down") == 0 || strcmp(word, "up") == 0) && n == 2) {
      c.kind = word[0] == 'd' ? 0 : 1;
      c.key = key_sym(a);
      add(c);
    } else if (strcmp(word, "tap") == 0 && n == 2) {
      c.key = key_sym(a);
      add(c);
      c.kind = 1;
      c.at = ++at;
      add(c);
    } else if (strcmp(word, "click") == 0 && n == 3) {
      c.kind = 2;
      c.x = atoi(a);
      c.y = atoi(b);
      add(c);
      c.kind = 3;
      c.at = ++at;
      add(c);
    } else if (strcmp(word, "shot") == 0 && n == 2) {
      c.kind = 4;
      snprintf(c.name, sizeof c.name, "%s", a);
      add(c);
    } else {
      fail("bad script line: ", line);
    }
  }
  fclose(f);
}

__attribute__((constructor)) static void start(void) {
  main_thread = pthread_self();
  const char* out = getenv("TESS_VIEW_OUT");
  if (!out) return;  // a child that is not the game (a shell, a tool)
  snprintf(out_dir, sizeof out_dir, "%s", out);
  video_log = open_log("video.log");
  audio_log = open_log("audio.log");
  saves_log = open_log("saves.log");
  input_log = open_log("input.log");
  const char* path = getenv("TESS_VIEW_SCRIPT");
  if (path && *path) load_script(path);
  const char* max = getenv("TESS_VIEW_MAX_FRAMES");
  if (max) max_frames = strtoul(max, NULL, 10);
  const char* dump = getenv("TESS_VIEW_DUMP");
  for (const char* p = dump; p && *p;) {
    char* end;
    unsigned long n = strtoul(p, &end, 10);
    if (end == p) break;
    dump_list = realloc(dump_list, (dump_len + 1) * sizeof *dump_list);
    dump_list[dump_len++] = n;
    p = *end == ',' ? end + 1 : end;
  }
}

// ---- pictures -------------------------------------------------------------

static Uint32 pixel_at(const SDL_Surface* s, int x, int y) {
  const Uint8* p = (const Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
  switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *(const Uint16*)p;
    case 3: return p[0] | (p[1] << 8) | (p[2] << 16);
    default: return *(const Uint32*)p;
  }
}

static void save_ppm(SDL_Surface* s, const char* name) {
  char path[4300];
  snprintf(path, sizeof path, "%s/shots/%s.ppm", out_dir, name);
  FILE* f = fopen(path, "wb");
  if (!f) fail("cannot write ", path);
  fprintf(f, "P6\n%d %d\n255\n", s->w, s->h);
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++) {
      Uint8 rgb[3];
      SDL_GetRGB(pixel_at(s, x, y), s->format, &rgb[0], &rgb[1], &rgb[2]);
      fwrite(rgb, 1, 3, f);
    }
  fclose(f);
}

static int in_show;

static void record_shown(SDL_Surface* s, const char* how) {
  if (!video_log || !s || in_show || !on_main_thread()) return;
  if (s != SDL_GetVideoSurface()) return;
  int locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
  uint64_t h = 0xcbf29ce484222325ull;
  int head[4] = {s->w, s->h, s->format->BitsPerPixel, 0};
  h = hash_bytes(h, head, sizeof head);
  for (int y = 0; y < s->h; y++)
    h = hash_bytes(h, (const Uint8*)s->pixels + y * s->pitch, (size_t)s->w * s->format->BytesPerPixel);
  shown++;
  log_line(video_log, "%s %lu %016llx", how, shown, (unsigned long long)h);
  if (pending_shot[0]) {
    save_ppm(s, pending_shot);
    log_line(video_log, "shot %s", pending_shot);
    pending_shot[0] = '\0';
  }
  for (size_t i = 0; i < dump_len; i++)
    if (dump_list[i] == shown) {
      char name[64];
      snprintf(name, sizeof name, "shown-%lu", shown);
      save_ppm(s, name);
    }
  if (locked) SDL_UnlockSurface(s);
}

int SDL_Flip(SDL_Surface* s) {
  REAL(SDL_Flip);
  record_shown(s, "flip");
  in_show++;
  int r = real_SDL_Flip(s);
  in_show--;
  return r;
}

void SDL_UpdateRect(SDL_Surface* s, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  REAL(SDL_UpdateRect);
  record_shown(s, "update");
  in_show++;
  real_SDL_UpdateRect(s, x, y, w, h);
  in_show--;
}

void SDL_UpdateRects(SDL_Surface* s, int n, SDL_Rect* rects) {
  REAL(SDL_UpdateRects);
  record_shown(s, "update");
  in_show++;
  real_SDL_UpdateRects(s, n, rects);
  in_show--;
}

SDL_Surface* SDL_SetVideoMode(int w, int h, int bpp, Uint32 flags) {
  REAL(SDL_SetVideoMode);
  log_line(video_log, "SDL_SetVideoMode %d %d %d 0x%x", w, h, bpp, flags);
  return real_SDL_SetVideoMode(w, h, bpp, flags);
}

void SDL_WM_SetCaption(const char* title, const char* icon) {
  REAL(SDL_WM_SetCaption);
  log_line(video_log, "SDL_WM_SetCaption \"%s\" \"%s\"", title ? title : "(null)", icon ? icon : "(null)");
  real_SDL_WM_SetCaption(title, icon);
}

int SDL_WM_IconifyWindow(void) {
  REAL(SDL_WM_IconifyWindow);
  log_line(video_log, "SDL_WM_IconifyWindow");
  return real_SDL_WM_IconifyWindow();
}

int SDL_ShowCursor(int toggle) {
  REAL(SDL_ShowCursor);
  if (toggle != SDL_QUERY) log_line(video_log, "SDL_ShowCursor %d", toggle);
  return real_SDL_ShowCursor(toggle);
}

// ---- time -----------------------------------------------------------------

Uint32 SDL_GetTicks(void) {
  REAL(SDL_GetTicks);
  if (!video_log || !on_main_thread()) return real_SDL_GetTicks();
  // A loop waiting for the clock to move by itself would never end here.
  if (++ticks_without_delay > 10000000) fail("the game waits for the clock without SDL_Delay", "");
  return clock_ms;
}

void SDL_Delay(Uint32 ms) {
  REAL(SDL_Delay);
  if (!video_log || !on_main_thread()) {
    real_SDL_Delay(ms);
    return;
  }
  ticks_without_delay = 0;
  clock_ms += ms;
}

// ---- input ----------------------------------------------------------------

static void log_event(const SDL_Event* e, const char* from) {
  switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      log_line(input_log, "%s key %s %d", from, e->type == SDL_KEYDOWN ? "down" : "up", e->key.keysym.sym);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      log_line(input_log, "%s button %s %d %d %d", from, e->type == SDL_MOUSEBUTTONDOWN ? "down" : "up",
               e->button.button, e->button.x, e->button.y);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      log_line(input_log, "%s joystick %s %d", from, e->type == SDL_JOYBUTTONDOWN ? "down" : "up",
               e->jbutton.button);
      break;
    default:
      break;
  }
}

int SDL_PollEvent(SDL_Event* event) {
  REAL(SDL_PollEvent);
  if (!video_log || !on_main_thread()) return real_SDL_PollEvent(event);
  frame++;
  if (max_frames && frame > max_frames) {
    log_line(input_log, "the session did not end within %lu frames", max_frames);
    fprintf(stderr, "player view recorder: the session did not end within %lu frames\n", max_frames);
    _exit(4);
  }
  while (next_command < script_len && script[next_command].at <= frame && script[next_command].kind == 4)
    snprintf(pending_shot, sizeof pending_shot, "%s", script[next_command++].name);
  if (next_command < script_len && script[next_command].at <= frame && event) {
    const command* c = &script[next_command++];
    memset(event, 0, sizeof *event);
    if (c->kind <= 1) {
      event->type = c->kind == 0 ? SDL_KEYDOWN : SDL_KEYUP;
      event->key.state = c->kind == 0 ? SDL_PRESSED : SDL_RELEASED;
      event->key.keysym.sym = (SDLKey)c->key;
    } else {
      event->type = c->kind == 2 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event->button.state = c->kind == 2 ? SDL_PRESSED : SDL_RELEASED;
      event->button.button = SDL_BUTTON_LEFT;
      event->button.x = (Uint16)c->x;
      event->button.y = (Uint16)c->y;
    }
    log_event(event, "script");
    return 1;
  }
  int got = real_SDL_PollEvent(event);
  if (got && event) log_event(event, "queue");
  return got;
}

// ---- audio ----------------------------------------------------------------

#define MAX_HANDLES 1024
static struct { const void* ptr; uint64_t hash; } handles[MAX_HANDLES];
static size_t handle_count;

static void remember(const void* ptr, uint64_t hash) {
  if (!ptr) return;
  for (size_t i = 0; i < handle_count; i++)
    if (handles[i].ptr == ptr) {
      handles[i].hash = hash;
      return;
    }
  if (handle_count < MAX_HANDLES) {
    handles[handle_count].ptr = ptr;
    handles[handle_count++].hash = hash;
  }
}

static uint64_t recall(const void* ptr) {
  for (size_t i = 0; i < handle_count; i++)
    if (handles[i].ptr == ptr) return handles[i].hash;
  return 0;
}

SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
  REAL(SDL_RWFromConstMem);
  SDL_RWops* rw = real_SDL_RWFromConstMem(mem, size);
  if (mem && size > 0) remember(rw, hash_bytes(0xcbf29ce484222325ull, mem, (size_t)size));
  return rw;
}

SDL_RWops* SDL_RWFromMem(void* mem, int size) {
  REAL(SDL_RWFromMem);
  SDL_RWops* rw = real_SDL_RWFromMem(mem, size);
  if (mem && size > 0) remember(rw, hash_bytes(0xcbf29ce484222325ull, mem, (size_t)size));
  return rw;
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
  REAL(SDL_RWFromFile);
  SDL_RWops* rw = real_SDL_RWFromFile(file, mode);
  if (file && mode && mode[0] == 'r') remember(rw, hash_file(file));
  return rw;
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  REAL(Mix_OpenAudio);
  log_line(audio_log, "Mix_OpenAudio %d 0x%x %d %d", frequency, format, channels, chunksize);
  return real_Mix_OpenAudio(frequency, format, channels, chunksize);
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
  REAL(Mix_LoadWAV_RW);
  Mix_Chunk* c = real_Mix_LoadWAV_RW(src, freesrc);
  if (c) {
    remember(c, hash_bytes(0xcbf29ce484222325ull, c->abuf, c->alen));
    log_line(audio_log, "Mix_LoadWAV_RW sound-%016llx", (unsigned long long)recall(c));
  } else {
    log_line(audio_log, "Mix_LoadWAV_RW failed");
  }
  return c;
}

static Mix_Music* music_loaded(Mix_Music* m, uint64_t hash, const char* how) {
  if (m) remember(m, hash);
  log_line(audio_log, "%s %s-%016llx", how, m ? "music" : "failed", (unsigned long long)hash);
  return m;
}

Mix_Music* Mix_LoadMUSType_RW(SDL_RWops* rw, Mix_MusicType type, int freesrc) {
  REAL(Mix_LoadMUSType_RW);
  uint64_t h = recall(rw);
  return music_loaded(real_Mix_LoadMUSType_RW(rw, type, freesrc), h, "Mix_LoadMUS");
}

Mix_Music* Mix_LoadMUS_RW(SDL_RWops* rw) {
  REAL(Mix_LoadMUS_RW);
  uint64_t h = recall(rw);
  return music_loaded(real_Mix_LoadMUS_RW(rw), h, "Mix_LoadMUS");
}

Mix_Music* Mix_LoadMUS(const char* file) {
  REAL(Mix_LoadMUS);
  uint64_t h = hash_file(file);
  return music_loaded(real_Mix_LoadMUS(file), h, "Mix_LoadMUS");
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
  REAL(Mix_PlayChannelTimed);
  log_line(audio_log, "Mix_PlayChannel %d sound-%016llx %d %d", channel, (unsigned long long)recall(chunk),
           loops, ticks);
  return real_Mix_PlayChannelTimed(channel, chunk, loops, ticks);
}

int Mix_FadeInChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ms, int ticks) {
  REAL(Mix_FadeInChannelTimed);
  log_line(audio_log, "Mix_FadeInChannel %d sound-%016llx %d %d %d", channel,
           (unsigned long long)recall(chunk), loops, ms, ticks);
  return real_Mix_FadeInChannelTimed(channel, chunk, loops, ms, ticks);
}

int Mix_PlayMusic(Mix_Music* music, int loops) {
  REAL(Mix_PlayMusic);
  log_line(audio_log, "Mix_PlayMusic music-%016llx %d", (unsigned long long)recall(music), loops);
  return real_Mix_PlayMusic(music, loops);
}

int Mix_FadeInMusic(Mix_Music* music, int loops, int ms) {
  REAL(Mix_FadeInMusic);
  log_line(audio_log, "Mix_FadeInMusic music-%016llx %d %d", (unsigned long long)recall(music), loops, ms);
  return real_Mix_FadeInMusic(music, loops, ms);
}

// Freeing a module that plays stops it; freeing sounds and closing the
// device change nothing a player hears, and happen at shutdown in an order
// of no consequence, so they are not recorded.
void Mix_FreeMusic(Mix_Music* music) {
  REAL(Mix_FreeMusic);
  if (music) log_line(audio_log, "Mix_FreeMusic music-%016llx", (unsigned long long)recall(music));
  real_Mix_FreeMusic(music);
}

int Mix_HaltMusic(void) {
  REAL(Mix_HaltMusic);
  log_line(audio_log, "Mix_HaltMusic");
  return real_Mix_HaltMusic();
}

int Mix_HaltChannel(int channel) {
  REAL(Mix_HaltChannel);
  log_line(audio_log, "Mix_HaltChannel %d", channel);
  return real_Mix_HaltChannel(channel);
}

int Mix_Volume(int channel, int volume) {
  REAL(Mix_Volume);
  log_line(audio_log, "Mix_Volume %d %d", channel, volume);
  return real_Mix_Volume(channel, volume);
}

int Mix_VolumeMusic(int volume) {
  REAL(Mix_VolumeMusic);
  log_line(audio_log, "Mix_VolumeMusic %d", volume);
  return real_Mix_VolumeMusic(volume);
}

int Mix_VolumeChunk(Mix_Chunk* chunk, int volume) {
  REAL(Mix_VolumeChunk);
  log_line(audio_log, "Mix_VolumeChunk sound-%016llx %d", (unsigned long long)recall(chunk), volume);
  return real_Mix_VolumeChunk(chunk, volume);
}

void Mix_Pause(int channel) {
  REAL(Mix_Pause);
  log_line(audio_log, "Mix_Pause %d", channel);
  real_Mix_Pause(channel);
}

void Mix_Resume(int channel) {
  REAL(Mix_Resume);
  log_line(audio_log, "Mix_Resume %d", channel);
  real_Mix_Resume(channel);
}

void Mix_PauseMusic(void) {
  REAL(Mix_PauseMusic);
  log_line(audio_log, "Mix_PauseMusic");
  real_Mix_PauseMusic();
}

void Mix_ResumeMusic(void) {
  REAL(Mix_ResumeMusic);
  log_line(audio_log, "Mix_ResumeMusic");
  real_Mix_ResumeMusic();
}

// ---- saved files ----------------------------------------------------------

static int is_saved_file(const char* path) {
  size_t n = path ? strlen(path) : 0;
  return n > 4 && strcmp(path + n - 4, ".tll") == 0;
}

static const char* base_name(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

static void log_saved(const char* name, const char* contents_of) {
  char text[256] = "";
  FILE* f = fopen(contents_of, "rb");
  size_t n = 0;
  if (f) {
    n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
  }
  text[n] = '\0';
  for (size_t i = 0; i < n; i++)
    if (text[i] == '\n') text[i] = '|';
  log_line(saves_log, "%s \"%s\"", name, text);
}

int rename(const char* from, const char* to) {
  REAL(rename);
  if (saves_log && is_saved_file(to)) log_saved(base_name(to), from);
  return real_rename(from, to);
}

#define MAX_OPEN 16
static struct { FILE* f; char path[1024]; } written[MAX_OPEN];

static FILE* opened(FILE* f, const char* path, const char* mode) {
  if (f && saves_log && is_saved_file(path) && strpbrk(mode, "wa+"))
    for (int i = 0; i < MAX_OPEN; i++)
      if (!written[i].f) {
        written[i].f = f;
        snprintf(written[i].path, sizeof written[i].path, "%s", path);
        break;
      }
  return f;
}

FILE* fopen(const char* path, const char* mode) {
  REAL(fopen);
  return opened(real_fopen(path, mode), path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  REAL(fopen64);
  return opened(real_fopen64(path, mode), path, mode);
}

int fclose(FILE* f) {
  REAL(fclose);
  int r = real_fclose(f);
  for (int i = 0; i < MAX_OPEN; i++)
    if (f && written[i].f == f) {
      written[i].f = NULL;
      log_saved(base_name(written[i].path), written[i].path);
    }
  return r;
}
