// Graphics benchmarks: one step of every transition at 320 x 240 and
// 800 x 600, five full particle bursts, a menu line of text, and loading
// every picture and font.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/pacing.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "gfx/pack.h"
#include "pack/pack_build.h"
#include "gfx/particles.h"
#include "platform/video.h"
// Benchmarks do not link the test harness; the temporary folder is header only.
#include "harness/temp_dir.h"

namespace {

// Opens the dummy display at w x h (re-opening when the size changes).
void use_mode(int w, int h) {
  if (screen && screen_width() == w && screen_height() == h) return;
  free_screens();
  video_init("bench", w, h, screen_scale(), false);
  set_video_ready(1);
}

// Pictures with detail everywhere, so copies and blends do real work.
void fill_pictures() {
  for (int n = 0; n < 2; n++) {
    SDL_Surface* s = back_buffer[n];
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++)
      for (int x = 0; x < s->w; x++)
        put_pixel(x, y, map_color(x * 3 + n * 90, y * 5, (x ^ y) + n * 40), s);
    SDL_UnlockSurface(s);
  }
}

struct transition_case {
  int type, dir, dist1, dist2;
  double zoom_x0, zoom_y0;
};
// The transitions the game uses, plus the wipe in both orientations.
const transition_case cases[] = {
    {1, 1, 1, 1, 1, 1},    {2, 8, 50, 50, 1, 1},  {3, 1, 1, 1, 1, 1},  {4, 8, 50, 250, 1, 1},
    {5, 3, 320, 1, 1, 1},  {6, 5, 120, 120, 0, 1}, {6, 1, 110, 10, 0, 0}, {7, 1, 1, 1, 1, 1},
    {7, 3, 1, 1, 1, 1},    {8, 1, 1, 1, 1, 1},    {9, 1, 50, 1, 1, 1},  {9, 2, 20, 1, 1, 1},
    {9, 4, 20, 1, 1, 1},
};

// One iteration is a whole transition of 20 frames (21 steps), timed step by
// step; reports the mean step and the worst step (each step's best time over
// the iterations, so scheduler noise does not count).
void BM_TransitionStep(benchmark::State& state) {
  const transition_case& c = cases[state.range(0)];
  int s = (int)state.range(1);  // 1: 320 x 240, 2: 800 x 600
  use_mode(s == 1 ? 320 : 800, s == 1 ? 240 : 600);
  fill_pictures();
  const int duration = 20;
  std::vector<double> best(duration + 1, 1e30);
  double total = 0;
  long steps = 0;
  for (auto _ : state) {
    buffer_to_screen(0);
    transition.type = c.type;
    transition.dir = c.dir;
    transition.duration = duration;
    transition.dist1 = c.dist1 * s;
    transition.dist2 = c.dist2 * s;
    transition.zoom_x0 = c.zoom_x0;
    transition.zoom_y0 = c.zoom_y0;
    transition.zoom_alpha = 1;
    transition.set_color(255, 255, 255);
    transition.start();
    double sum = 0;
    for (int k = 0; k <= duration; k++) {
      auto t0 = std::chrono::steady_clock::now();
      transition.paint_step();
      double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      best[k] = std::min(best[k], us);
      sum += us;
    }
    state.SetIterationTime(sum / 1e6);
    total += sum;
    steps += duration + 1;
  }
  state.counters["mean_step_us"] = total / (double)steps;
  state.counters["worst_step_us"] = *std::max_element(best.begin(), best.end());
  state.SetLabel("type " + std::to_string(c.type) + " dir " + std::to_string(c.dir) +
                 (s == 1 ? " 320x240" : " 800x600"));
  if (c.type == 3 || c.type == 4) fill_pictures();  // those fill the new picture
}
BENCHMARK(BM_TransitionStep)
    ->ArgsProduct({benchmark::CreateDenseRange(0, (int)(sizeof cases / sizeof cases[0]) - 1, 1), {1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A particle sheet of six 5 x 5 frames, colour-keyed like the game's.
void make_particle_sheet() {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 30, 5, 16, 0xf800, 0x07e0, 0x001f, 0);
  SDL_FillRect(s, nullptr, 0xffff);
  SDL_Rect corner = {0, 0, 1, 1};
  SDL_FillRect(s, &corner, 0);
  SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);
  if (img_particle.surface) SDL_FreeSurface(img_particle.surface);
  img_particle.surface = SDL_DisplayFormat(s);
  SDL_FreeSurface(s);
  img_particle.width = 30;
  img_particle.height = 5;
  img_particle.frame_w = img_particle.frame_h = 5;
}

// Five bursts 14 frames old (22 live particles each), then one frame of
// draw_bursts: update and draw.
void BM_DrawFiveFullBursts(benchmark::State& state) {
  use_mode(320, 240);
  set_frame_time(frame_ms);
  set_screen_scale(1);
  board_x0 = 40;
  board_y0 = 0;
  make_particle_sheet();
  srand(1);
  long particles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    clear_bursts();
    for (int i = 0; i < burst_slots; i++) {
      spawn_burst(24 * (2 * i), 24 * i);
      for (int k = 0; k < 14; k++) bursts[i].update();
    }
    for (const emitter& e : bursts)
      for (particle* p = e.particles; p; p = p->next) particles++;
    state.ResumeTiming();
    draw_bursts();
  }
  state.counters["particles"] = (double)particles / (double)state.iterations();
  clear_bursts();
}
BENCHMARK(BM_DrawFiveFullBursts)->Unit(benchmark::kMicrosecond);

// A menu entry of the 12-point font: 95 glyphs of about 9 x 14 pixels.
void BM_PrintMenuLine(benchmark::State& state) {
  use_mode(320, 240);
  static font f;
  if (!f.surface) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 95 * 10, 38, 8, 0, 0, 0, 0);
    SDL_Color colors[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    SDL_SetColors(s, colors, 0, 2);
    for (int y = 1; y < 38; y++)
      for (int x = 0; x < s->w; x++) ((Uint8*)s->pixels)[y * s->pitch + x] = (x % 10) < 8 && (x + y) % 3;
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);
    f.surface = SDL_DisplayFormat(s);
    SDL_FreeSurface(s);
    f.glyph_count = 95;
    for (int i = 0; i < 95; i++) {
      f.glyph_index[32 + i] = (unsigned char)i;
      f.glyph_rect[i] = {i * 10, 1, 5 + i % 5, 14};
    }
    f.space_width = 5;
    f.line_height = 19;
  }
  f.y = 100;
  for (auto _ : state) {
    f.print("Continue game", text_align::centre, 0, 0);
    benchmark::DoNotOptimize(f.last_width);
  }
}
BENCHMARK(BM_PrintMenuLine)->Unit(benchmark::kMicrosecond);

// Every picture and font of a media set: the desktop profile's when this
// build made one, else a synthetic set of the same sizes in a pack.
std::string media_for_loading(std::string& label) {
  std::string dist = std::string(TESS_DIST_DIR) + "/desktop/media/";
  if (std::filesystem::exists(dist + "gfx.def")) {
    label = "desktop media";
    return dist;
  }
  label = "synthetic media";
  static harness::temp_dir folder("tess-bench-media");  // goes at exit
  std::string dir = folder.path() + "/";
  auto save = [&](const char* name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0xff00, 0xff, 0);
    for (int y = 0; y < h; y++) {
      SDL_Rect r = {0, (Sint16)y, (Uint16)w, 1};
      SDL_FillRect(s, &r, (Uint32)(y * 0x010203));
    }
    SDL_SaveBMP(s, (dir + name).c_str());
    SDL_FreeSurface(s);
    return dir + name;
  };
  std::vector<std::string> files;
  for (const char* n : {"intro.jpg", "gra.jpg", "areyou.jpg", "bad.jpg", "level.jpg", "end1.jpg",
                        "end2.jpg", "end3.jpg", "end4.jpg"})
    files.push_back(save(n, 320, 240));
  files.push_back(save("klocki.jpg", 24 * 8, 24 * 3));
  files.push_back(save("ja.bmp", 24 * 8, 24));
  files.push_back(save("particle.bmp", 30, 5));
  for (const char* n : {"verdana12", "verdana7", "verdana10", "bravo80"}) {
    files.push_back(save((std::string(n) + ".bmp").c_str(), 512, 80));
    std::string t = "Glyph count: 95\nGlyph characters\n";
    for (int i = 0; i < 95; i++) t += std::string(1, (char)(32 + i)) + (i < 94 ? " " : "\n");
    t += "Glyph advance list\n";
    for (int i = 0; i < 95; i++) t += std::string("8") + (i < 94 ? " " : "\n");
    t += "Glyph rectangles:\n";
    for (int i = 0; i < 95; i++) t += std::to_string(i * 5) + " 0 7 12\n";
    FILE* m = fopen((dir + n + ".txt").c_str(), "wb");
    fwrite(t.data(), 1, t.size(), m);
    fclose(m);
  }
  std::string error;
  if (!build_pack(dir, files, error)) fprintf(stderr, "bench: %s\n", error.c_str());
  return dir;
}

void BM_LoadImages(benchmark::State& state) {
  use_mode(320, 240);
  set_screen_scale(1);
  static std::string label;
  static std::string dir = media_for_loading(label);
  data_dir = dir;
  read_pack_dir(data_dir.c_str(), pack_data_file, pack_dir_file);
  for (auto _ : state) load_images();
  state.SetLabel(label);
}
BENCHMARK(BM_LoadImages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
