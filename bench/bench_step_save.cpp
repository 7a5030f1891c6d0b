// The frame in which a step ends, now that it writes the level's history to
// play.tll, against the frames of the walk that write nothing. The marker
// walks over a board of nines (hundreds of steps, so the history grows as in
// a long level), on in one direction while it may, then in the first that
// the rules allow.
// The save folder is $TMPDIR's: run once with TMPDIR on ext4 and once on
// tmpfs. Prints the mean and the slowest frame of each kind, microseconds.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state.h"
#include "game/play_scene.h"
#include "harness/play_media.h"
#include "harness/temp_dir.h"
#include "platform/input.h"
#include "program/app.h"
#include "program/scenes.h"
#include "save/saved_play.h"

namespace {

struct frame_times {
  std::vector<double> us;
  void print(const char* what) const {
    if (us.empty()) return;
    double sum = 0;
    for (double t : us) sum += t;
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    printf("%-26s %6zu frames  mean %8.1f  median %8.1f  99%% %8.1f  max %8.1f us\n", what,
           us.size(), sum / us.size(), sorted[sorted.size() / 2],
           sorted[sorted.size() * 99 / 100], sorted.back());
  }
};

// The two kinds of frame, apart so that an instruction counter can tell
// them (bench/arm/insn_count.sh armel step); each counts its own frames, so
// that the compiler cannot fold them into one function.
long step_frames = 0, walking_frames = 0;
__attribute__((noinline)) void frame_ending_a_step(game_state& game) {
  play_frame(game);
  step_frames++;
}
__attribute__((noinline)) void frame_walking(game_state& game) {
  play_frame(game);
  walking_frames++;
}

void run(const harness::play_device& d, int steps_wanted) {
  harness::temp_dir folder("tessarine-bench");
  if (chdir(folder.path().c_str()) != 0) abort();
  const std::string media = folder.path() + "/media";
  if (mkdir(media.c_str(), 0755) != 0) abort();
  harness::write_play_media(media, d);
  std::vector<std::string> rows(10, "9999999999");
  rows[0] = "S999999999";
  rows[9] = "999999999G";
  harness::write_levels(media, std::vector<std::string>(level_count, harness::level_bytes(rows)));
  game_state game;
  game_startup(game, "./tessarine");
  game.play.number = 1;
  enter_scene(game, scene_id::play);
  game.play_at = play_step::playing;
  frame_times walk, step;
  int dir_key = act_right, last_steps = 0;
  while (game.play.history.steps() < steps_wanted && game.play_at == play_step::playing) {
    // On in one direction while the rules allow, then the first one they do.
    if (game.play.step.dir == 0) {
      const cell_pos at = game.play.marker();
      const struct { int key, dir; } ways[] = {
          {act_right, dir_right}, {act_left, dir_left}, {act_down, dir_down}, {act_up, dir_up}};
      bool on = false;
      for (const auto& w : ways)
        if (w.key == dir_key && move_allowed(game.play.board(), at.x, at.y, w.dir)) on = true;
      for (const auto& w : ways)
        if (!on && move_allowed(game.play.board(), at.x, at.y, w.dir)) {
          dir_key = w.key;
          on = true;
        }
    }
    input.clear_keys();
    input.lockout = 0;
    input.keys[dir_key] = 1;
    const bool ends = game.play.step.dir != dir_none && game.play.step.frames_left == 1;
    const auto t0 = std::chrono::steady_clock::now();
    if (ends)
      frame_ending_a_step(game);
    else
      frame_walking(game);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const int now = game.play.history.steps();
    if (ends != (now != last_steps)) abort();  // the frame was told wrong
    (ends ? step : walk).us.push_back(us);
    if (now == last_steps && game.play.step.dir == 0) break;  // no step possible
    last_steps = now;
  }
  printf("%dx%d, TMPDIR=%s, %d steps:\n", d.width, d.height,
         getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp", last_steps);
  walk.print("  walking frame");
  step.print("  step frame (writes)");
  const std::string text = saved_play_text(game.play.number, game.play.history);
  printf("  play.tll at the end: %zu bytes\n", text.size());
  if (chdir("/") != 0) abort();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int steps = argc > 1 ? atoi(argv[1]) : 400;
  run({3, 1, 320, 240}, steps);
  return 0;
}
