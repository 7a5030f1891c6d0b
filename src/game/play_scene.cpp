// The gameplay scene "gra": a level's opening (intro picture, wait, backdrop,
// board), the play frame with its steps, level completion and loss, and the
// entries into the end and lost-level scenes.
#include "game/play_scene.h"

#include <cstdlib>

#include "audio/audio.h"
#include "core/state.h"
#include "game/draw.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/overlay.h"
#include "game/undo.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "gfx/particles.h"
#include "platform/input.h"
#include "platform/video.h"
#include "save/savegame.h"
#include "save/settings.h"

namespace {
constexpr int intro_wait_frames = 90;  // the wait ends once `delay` passes this
constexpr int sound_channel = 2;
constexpr const char* steady_tune = "ts_gra.mod";  // plays on across level starts
constexpr const char* game_tunes[] = {"ts_gra.mod", "ts_gra2.mod", "ts_gra3.mod",
                                      "ts_gra4.mod", "ts_gra5.mod"};
constexpr int tune_count = sizeof game_tunes / sizeof game_tunes[0];

// One animation frame of a step, by direction.
void (*const step_frame[5])() = {nullptr, step_right, step_left, step_down, step_up};

// Direction keys in the order they are tried.
struct step_key {
  int action, dir;
};
constexpr step_key step_keys[] = {
    {act_down, dir_down}, {act_up, dir_up}, {act_right, dir_right}, {act_left, dir_left}};

// On-screen arrows of the pointer device, 58 x 32 pixels at scale 1, in the
// order they are tried.
struct arrow_button {
  int x, y, dir;
};
constexpr int arrow_w = 58, arrow_h = 32;
constexpr arrow_button arrow_buttons[] = {
    {88, 283, dir_down}, {88, 249, dir_up}, {147, 265, dir_right}, {29, 265, dir_left}};

// Keeps the picture on screen as the transition's source, draws the new one
// as its target and shows the source again.
template <class Draw>
void prepare_pictures(Draw draw_new) {
  screen_to_buffer(0);
  draw_new();
  screen_to_buffer(1);
  buffer_to_screen(0);
}

// Starts a zoom transition over one second; unnamed fields keep their values.
void start_zoom(int dir, int dist1, int dist2, double zoom_x0, double zoom_y0) {
  transition.type = fade_zoom;
  transition.duration = fps;
  transition.dir = dir;
  transition.dist1 = dist1;
  transition.dist2 = dist2;
  transition.zoom_alpha = 1;
  transition.zoom_x0 = zoom_x0;
  transition.zoom_y0 = zoom_y0;
  transition.start();
}

void start_cross_fade(int frames) {
  transition.type = fade_cross;
  transition.duration = frames;
  transition.start();
}

// Direction of the step the player asks for and the rules allow, or 0. Each
// allowed try records an undo entry, as the rules do for every real start.
int read_step() {
  const int x = marker_cell_x(), y = marker_cell_y();
  int dir = 0;
  for (const auto& k : step_keys) {
    if (input.pressed(k.action) && can_move(x + dir_dx(k.dir), y + dir_dy(k.dir), k.dir, 1)) {
      dir = k.dir;
      break;
    }
  }
  if (controls == 1) {
    const int s = scale;
    for (const auto& a : arrow_buttons) {
      if (inside(input.click_x, input.click_y, a.x * s, a.y * s, arrow_w * s, arrow_h * s) &&
          can_move(x + dir_dx(a.dir), y + dir_dy(a.dir), a.dir, 1)) {
        dir = a.dir;
        break;
      }
    }
  }
  return dir;
}

void play_frame() {
  input.lockout = 0;  // a held direction walks on; hot keys act at once
  if (move_dir == 0) {
    const int dir = read_step();
    if (dir != 0) {
      start_step(dir);
      step_frame[dir]();
    }
  } else if (move_dir >= dir_right && move_dir <= dir_up) {
    step_frame[move_dir]();
  }
  draw_board();
  draw_bursts();
  draw_marker();
  tick_bursts();
  game_overlay();
  if (level_done == 1) {
    if (level >= level_count) {
      enter_end();
      level_lost = 0;
    } else {
      level++;
      save_cont();
      save_opt(after_save::keep_sound);
      start_level();
    }
  }
  if (level_lost == 1) enter_lost();
}
}  // namespace

void start_level() {
  if (music.name != steady_tune) {
    const char* name = game_tunes[rand() % tune_count];
    music.halt();
    music.load(data_dir_c, name);
    music.play();
  }
  subphase = "faza1";
  phase = "gra";
  undo_clear();
  setup_level();
}

void setup_level() {
  load_group_images();
  snd_level_intro.play(sound_channel, 0);
  prepare_pictures(draw_level_intro);
  start_zoom(from_below_right, 120 * scale, 120 * scale, 0.0, 1.0);
  setup_board();
  input.reset();
  marker_frame = 0.0f;
  move_dir = 0;
  move_frames = 0;
  clear_bursts();
  level_done = 0;
  level_lost = 0;
}

void show_backdrop() {
  snd_backdrop.play(sound_channel, 0);
  prepare_pictures(draw_backdrop);
  start_zoom(from_below, 110 * scale, 10 * scale, 0.0, 0.0);
  input.reset();
}

void show_board() {
  prepare_pictures(draw_board);
  transition.zoom_alpha = 1;
  start_cross_fade(fps);
  input.reset();
}

void play_scene() {
  transition.paint_step();
  if (fade_off == 1) {
    if (subphase == "faza1") {
      delay = 0;
      transition.finished = 1;
      draw_level_intro();
      subphase = "faza2";
    }
    if (subphase == "faza3") subphase = "faza6";
  }
  if (subphase == "faza1") {
    delay = 0;
    if (transition.finished) subphase = "faza2";
  } else if (subphase == "faza2") {
    delay++;
    if (delay > intro_wait_frames || input.last_down > 0 || input.held == 1) subphase = "faza3";
  } else if (subphase == "faza3") {
    if (transition.finished) {
      subphase = "faza4";
      show_backdrop();
    }
  } else if (subphase == "faza4") {
    if (transition.finished) {
      subphase = "faza5";
      show_board();
    }
  } else if (subphase == "faza5") {
    if (transition.finished) subphase = "faza6";
  } else if (subphase == "faza6") {
    play_frame();
  } else if (subphase == "pytanie_are_you_sure_restart") {
    ask_confirm(1);
  } else if (subphase == "pytanie_are_you_sure_quit") {
    ask_confirm(2);
  }
  flip();
}

void enter_end() {
  snd_game_end.play(sound_channel, 0);
  subphase = "faza1";
  phase = "koniecgry";
  prepare_pictures([] { img_end.draw(); });
  start_cross_fade(fps);
  input.reset();
}

void enter_lost() {
  snd_lost.play(sound_channel, 0);
  subphase = "faza1";
  phase = "bad";
  prepare_pictures([] { img_lost.draw(); });
  start_cross_fade(fps / 3);
  input.reset();
}
