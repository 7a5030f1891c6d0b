/* A pad for the simulated device: preloaded into the game (LD_PRELOAD), it
 * attaches an SDL2 virtual joystick before sdl12-compat looks for pads, so
 * the game finds it as a firmware's pad, and presses its buttons from a
 * script as the frames pass. It also resizes SDL2's window (as a display of
 * that size would show the game), saves what SDL2 shows, and notes the
 * process's memory.
 *
 * TESS_PAD_SCRIPT names the script: one step a line, "<frames> <what>",
 * waiting that many frames (SDL_Flip calls) after the step before:
 *   press <n>      button n of the virtual pad down, up again 4 frames later
 *   size <w> <h>   SDL2's window to w x h
 *   shot <file>    what SDL2's window shows, as a BMP
 *   memory <name>  one line "memory <name> <peak kB> <now kB>" on stderr
 *   exit           ends the game (exit(0))
 * The pad has 16 buttons and 2 axes, numbered as SDL2's game controllers
 * number theirs (SDL2 maps a virtual controller so, whatever
 * SDL_GAMECONTROLLERCONFIG says); the library prints its GUID and that
 * variable at attach. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { init_joystick = 0x200, type_gamecontroller = 1 };
enum { buttons = 16, axes = 2, max_steps = 256 };

struct step {
  long frames;
  char what[16];
  char arg[240];
  int a, b;
};

static struct step steps[max_steps];
static int step_count, next_step;
static long wait_left;
static void* sdl2;
static void* joystick;
static int release_at[buttons];  /* frame countdown to the release, 0 = none */
static int attached;

static void* sdl2_function(const char* name) {
  if (!sdl2) sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (!sdl2) sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW);
  void* f = sdl2 ? dlsym(sdl2, name) : NULL;
  if (!f) {
    fprintf(stderr, "virtual pad: no %s in SDL2\n", name);
    exit(3);
  }
  return f;
}

static void read_script(void) {
  const char* path = getenv("TESS_PAD_SCRIPT");
  FILE* f = path ? fopen(path, "r") : NULL;
  if (!f) {
    fprintf(stderr, "virtual pad: no script (TESS_PAD_SCRIPT)\n");
    exit(3);
  }
  char line[300];
  while (step_count < max_steps && fgets(line, sizeof line, f)) {
    struct step* s = &steps[step_count];
    memset(s, 0, sizeof *s);
    if (sscanf(line, "%ld %15s %239s", &s->frames, s->what, s->arg) < 2) continue;
    long skip;
    char word[16];
    sscanf(line, "%ld %15s %d %d", &skip, word, &s->a, &s->b);
    step_count++;
  }
  fclose(f);
  wait_left = step_count ? steps[0].frames : 0;
}

static void attach(void) {
  if (attached) return;
  attached = 1;
  int (*init_sub)(uint32_t) = sdl2_function("SDL_InitSubSystem");
  int (*attach_virtual)(int, int, int, int) = sdl2_function("SDL_JoystickAttachVirtual");
  void* (*open)(int) = sdl2_function("SDL_JoystickOpen");
  const char* (*error)(void) = sdl2_function("SDL_GetError");
  typedef struct { uint8_t data[16]; } guid;
  guid (*device_guid)(int) = sdl2_function("SDL_JoystickGetDeviceGUID");
  void (*guid_string)(guid, char*, int) = sdl2_function("SDL_JoystickGetGUIDString");
  if (init_sub(init_joystick) < 0) {
    fprintf(stderr, "virtual pad: SDL2 joystick start failed: %s\n", error());
    exit(3);
  }
  int index = attach_virtual(type_gamecontroller, axes, buttons, 0);
  joystick = index < 0 ? NULL : open(index);
  if (!joystick) {
    fprintf(stderr, "virtual pad: cannot attach: %s\n", error());
    exit(3);
  }
  char text[33];
  guid_string(device_guid(index), text, sizeof text);
  const char* config = getenv("SDL_GAMECONTROLLERCONFIG");
  fprintf(stderr, "virtual pad: attached as %s, SDL_GAMECONTROLLERCONFIG %s\n", text,
          config ? config : "(unset)");
  read_script();
}

static void set_button(int button, int down) {
  int (*set)(void*, int, uint8_t) = sdl2_function("SDL_JoystickSetVirtualButton");
  set(joystick, button, (uint8_t)down);
}

static void* sdl2_window(void) {
  void* (*from_id)(uint32_t) = sdl2_function("SDL_GetWindowFromID");
  for (uint32_t id = 1; id < 16; id++) {
    void* w = from_id(id);
    if (w) return w;
  }
  fprintf(stderr, "virtual pad: SDL2 has no window\n");
  exit(3);
}

/* The whole window as the display shows it: SDL2's framebuffer of the
 * window, which its software renderer draws into (the device root has no
 * GL, as many firmwares' offscreen paths). */
static void save_shot(const char* path) {
  void* (*window_surface)(void*) = sdl2_function("SDL_GetWindowSurface");
  void* (*rw_from_file)(const char*, const char*) = sdl2_function("SDL_RWFromFile");
  int (*save_bmp)(void*, void*, int) = sdl2_function("SDL_SaveBMP_RW");
  void* surface = window_surface(sdl2_window());
  if (!surface || save_bmp(surface, rw_from_file(path, "wb"), 1) < 0) {
    fprintf(stderr, "virtual pad: cannot save %s\n", path);
    exit(3);
  }
}

static void note_memory(const char* name) {
  FILE* f = fopen("/proc/self/status", "r");
  char line[200];
  long peak = -1, now = -1;
  while (f && fgets(line, sizeof line, f)) {
    sscanf(line, "VmHWM: %ld", &peak);
    sscanf(line, "VmRSS: %ld", &now);
  }
  if (f) fclose(f);
  fprintf(stderr, "memory %s %ld %ld\n", name, peak, now);
}

static void run_step(const struct step* s) {
  if (strcmp(s->what, "press") == 0 && s->a >= 0 && s->a < buttons) {
    set_button(s->a, 1);
    release_at[s->a] = 4;
  } else if (strcmp(s->what, "size") == 0) {
    void (*set_size)(void*, int, int) = sdl2_function("SDL_SetWindowSize");
    set_size(sdl2_window(), s->a, s->b);
  } else if (strcmp(s->what, "shot") == 0) {
    save_shot(s->arg);
  } else if (strcmp(s->what, "memory") == 0) {
    note_memory(s->arg);
  } else if (strcmp(s->what, "exit") == 0) {
    exit(0);
  } else {
    fprintf(stderr, "virtual pad: unknown step %s\n", s->what);
    exit(3);
  }
}

/* One frame: releases due, then the steps whose wait is over. */
static void frame(void) {
  for (int b = 0; b < buttons; b++)
    if (release_at[b] && --release_at[b] == 0) set_button(b, 0);
  if (wait_left > 0) wait_left--;
  while (next_step < step_count && wait_left == 0) {
    run_step(&steps[next_step++]);
    if (next_step < step_count) wait_left = steps[next_step].frames;
  }
}

/* SDL 1.2's functions the game calls, seen before sdl12-compat's. */
int SDL_Init(uint32_t flags) {
  int (*real)(uint32_t) = dlsym(RTLD_NEXT, "SDL_Init");
  if (flags & init_joystick) attach();
  return real(flags);
}

int SDL_InitSubSystem(uint32_t flags) {
  int (*real)(uint32_t) = dlsym(RTLD_NEXT, "SDL_InitSubSystem");
  if (flags & init_joystick) attach();
  return real(flags);
}

int SDL_Flip(void* screen) {
  int (*real)(void*) = dlsym(RTLD_NEXT, "SDL_Flip");
  int result = real(screen);
  if (attached) frame();
  return result;
}
