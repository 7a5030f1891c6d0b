// One frame of play as the player sees it while walking on: backdrop and
// panel, 100 tiles, all five burst slots busy (a step every 8 frames keeps
// them so), the marker and the overlay, at 320 x 240 and at 800 x 600 scale 2.
// Instructions per frame: run under
//   valgrind --tool=callgrind --toggle-collect='*play_one_frame*' bench_play_frame
//       --benchmark_filter=<one benchmark>
// and divide the collected Ir by the "frames played" figure printed at exit.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "program/app.h"
#include "core/state.h"
#include "game/levels.h"
#include "game/play_scene.h"
#include "gfx/particles.h"
#include "platform/input.h"
#include "harness/play_media.h"
#include "harness/temp_dir.h"
#include "program/scenes.h"

namespace {
// Every cell holds a tile: the start in the corner, the goal opposite, 1 to 9
// and arrows elsewhere.
const std::string full_board = harness::level_bytes(
    {"S123456789", "9>^<v12345", "1234567891", "2345678912", "3456789123", "4567891234",
     "5678912345", "6789123456", "7891234567", "891234567G"});

// The game value the measured frames run on.
game_state game;
long frames_played = 0;
std::string current_layout;
// The game folder of the current layout; it goes with the next layout's or
// at exit.
std::unique_ptr<harness::temp_dir> game_folder;

// Starts the game once per layout in a fresh folder holding the play media.
void start_layout(const harness::play_device& d) {
  std::string name = std::to_string(d.width) + "x" + std::to_string(d.height);
  if (current_layout == name) return;
  auto folder = std::make_unique<harness::temp_dir>("tessarine-bench");
  if (chdir(folder->path().c_str()) != 0) abort();
  game_folder = std::move(folder);
  std::string media = game_folder->path() + "/media";
  if (mkdir(media.c_str(), 0755) != 0) abort();
  harness::write_play_media(media, d);
  harness::write_levels(media, {full_board});
  game_startup(game, "./tessarine");
  current_layout = name;
  game.play.number = 1;
  enter_scene(game, scene_id::play);
  game.play_at = play_step::playing;  // straight to play: the opening is not measured
}

enum class burst_load { walking, full };

// Walking: a step ends every 8 frames and its burst takes the next free slot,
// so all five slots stay busy with bursts of every age (about 60 particles).
// Full: five bursts that never stop emitting, one particle a frame each, so
// about 20 live particles per burst, near the peak of a fresh burst.
void keep_bursts_busy(long frame, burst_load load) {
  if (load == burst_load::walking) {
    if (frame % 8 == 0) spawn_burst(static_cast<int>((frame / 8) % 10) * 24 * scale, 24 * scale);
    return;
  }
  for (int i = 0; i < burst_slots; i++) {
    if (burst_timer[i] == 0) spawn_burst(i * 2 * 24 * scale, 3 * 24 * scale);
    burst_timer[i] = 2 * fps;
    bursts[i].duration = 1 << 30;
    bursts[i].rate = 1.0f;  // particles per frame
  }
}

long frame_number = 0;

void frame(burst_load load) {
  keep_bursts_busy(frame_number++, load);
  scene_frame(game, *find_scene(scene_id::play));
}

// The measured frame; callgrind collects inside it only.
__attribute__((noinline)) void play_one_frame(burst_load load) {
  frame(load);
  frames_played++;
}

void play_frame(benchmark::State& state, harness::play_device d, burst_load load) {
  start_layout(d);
  clear_bursts();
  // Fill all five slots before measuring.
  for (int i = 0; i < 40; i++) frame(load);
  long particles = 0, frames = 0;
  for (auto _ : state) {
    play_one_frame(load);
    for (const auto& e : bursts)
      for (const particle* p = e.particles; p; p = p->next) particles++;
    frames++;
  }
  state.counters["particles"] = frames ? static_cast<double>(particles) / frames : 0;
  if (game.play_at != play_step::playing) state.SkipWithError("the play frame left play");
}
}  // namespace

const harness::play_device handheld{3, 1, 320, 240}, desktop{4, 2, 800, 600};
BENCHMARK_CAPTURE(play_frame, walking_320x240, handheld, burst_load::walking)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(play_frame, full_bursts_320x240, handheld, burst_load::full)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(play_frame, walking_800x600_scale2, desktop, burst_load::walking)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(play_frame, full_bursts_800x600_scale2, desktop, burst_load::full)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fprintf(stderr, "frames played: %ld\n", frames_played);
  return 0;
}
