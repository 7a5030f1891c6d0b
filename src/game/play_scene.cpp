// The play scene: a level's opening (intro picture, wait, backdrop, board),
// the play frame with its steps, the two in-game questions, and level
// completion and loss.
#include "game/play_scene.h"

#include <cstdlib>

#include "audio/audio.h"
#include "core/pacing.h"
#include "core/scene.h"
#include "core/state.h"
#include "game/draw.h"
#include "game/hint_marker.h"
#include "game/levels.h"
#include "game/moves.h"
#include "game/overlay.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "gfx/particles.h"
#include "assets_table.h"
#include "layout_table.h"
#include "platform/input.h"
#include "platform/video.h"
#include "save/progress.h"
#include "save/saved_play.h"
#include "save/savegame.h"
#include "save/settings.h"
#include "screens/question.h"
#include "texts.h"

namespace {
constexpr int intro_wait_frames = 90;  // the wait ends once it has waited longer
constexpr const char* steady_tune = asset::game_tunes[0];  // plays on across level starts

// Direction keys in the order they are tried.
struct step_key {
  int action, dir;
};
constexpr step_key step_keys[] = {
    {act_down, dir_down}, {act_up, dir_up}, {act_right, dir_right}, {act_left, dir_left}};

// On-screen arrows of the pointer device (pixels at scale 1), in the order
// they are tried.
struct arrow_button {
  layout::point at;
  int dir;
};
constexpr arrow_button arrow_buttons[] = {{layout::arrow_down, dir_down},
                                          {layout::arrow_up, dir_up},
                                          {layout::arrow_right, dir_right},
                                          {layout::arrow_left, dir_left}};

// Starts a zoom transition over one second; unnamed fields keep their values.
void start_zoom(int dir, int dist1, int dist2, double zoom_x0, double zoom_y0) {
  transition.type = fade_zoom;
  transition.duration = get_frame_rate();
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

// Direction of the step the player asks for and the rules allow, or 0. The
// keys are tried first, then the on-screen arrows, and the first allowed one
// is the step, so a key and an arrow in one frame make one step, the key's.
int read_step(const level_in_play& play, int controls) {
  const int x = play.marker().x, y = play.marker().y;
  int dir = 0;
  for (const auto& k : step_keys) {
    if (input.pressed(k.action) && can_move(play, x + dir_dx(k.dir), y + dir_dy(k.dir), k.dir)) {
      dir = k.dir;
      break;
    }
  }
  if (dir == 0 && controls == control::pointer) {
    const int s = screen_scale();
    const layout::point size = layout::arrow_size;
    for (const auto& a : arrow_buttons) {
      if (inside(input.click_x, input.click_y, a.at.x * s, a.at.y * s, size.x * s, size.y * s) &&
          can_move(play, x + dir_dx(a.dir), y + dir_dy(a.dir), a.dir)) {
        dir = a.dir;
        break;
      }
    }
  }
  return dir;
}

// One frame of the step under way; at its end, what the player hears and
// sees of it: the step sound and a burst over the cell left.
void walk_frame(level_in_play& play) {
  const cell_pos from = play.marker();
  if (!(advance_step(play) & event_moved)) return;
  play_effect(effect::step);
  spawn_burst(from.x * cell_pixels(), from.y * cell_pixels());
}

// A finished level's history ends: what is kept of it is its start, so that
// Continue plays it again from there.
void end_history(const level_in_play& play) {
  play_history fresh;
  fresh.start(play.history.states[0]);
  save_play(play.number, fresh);
}

// One frame of the live board.
void playing_frame(game_state& game) {
  level_in_play& play = game.play;
  input.lockout = 0;  // a held direction walks on; hot keys act at once
  if (play.step.dir != dir_none) {
    walk_frame(play);
  } else if (begin_step(play, read_step(play, game.device.controls))) {
    drop_hint(play);
    walk_frame(play);
  }
  hint_frame(play);
  draw_board(play.board());
  draw_bursts();
  draw_marker(play);
  draw_hint(play);
  tick_bursts();
  const overlay_request asked = game_overlay(play, game.settings, game.device.controls);
  if (asked != overlay_request::none) drop_hint(play);
  if (asked == overlay_request::restart) game.play_at = play_step::ask_restart;
  if (asked == overlay_request::quit) game.play_at = play_step::ask_quit;
  if (play.won) {
    end_history(play);
    game.progress.solve(play.number);
    save_progress(game.progress);
    if (play.number >= level_count) {
      request_scene(scene_id::game_end);
      play.stuck = false;
    } else {
      play.number++;
      save_cont(play.number);
      save_opt(game.settings, after_save::keep_sound);
      request_scene(scene_id::play);
    }
  } else if (play.stuck) {
    request_scene(scene_id::lost);
  }
}

// One frame of an in-game question over its own picture; the board is not
// drawn meanwhile.
void question(game_state& game, const char* const* lines, int count, void (*yes)(game_state&)) {
  int lit = -1;
  const answer a = read_answer(game.play_scene.question_pos, lit, layout::answers_y);
  img_question.x = img_question.y = 0;
  img_question.draw();
  draw_question(lines, count, layout::question_y, layout::answers_y, lit);
  if (a == answer::yes) {
    yes(game);
  } else if (a == answer::no) {
    input.clear_keys();
    game.play_at = play_step::playing;
  }
}

// The level starts again from its opening; undo brings back the states
// played before.
void restart_level(game_state& game) {
  game.play.next_entry = level_entry::restart;
  request_scene(scene_id::play);
}

void save_and_quit(game_state& game) {
  save_opt(game.settings, after_save::keep_sound);
  request_scene(scene_id::title);
}

// Brings in the empty backdrop.
void show_backdrop() {
  play_effect(effect::backdrop);
  prepare_pictures(draw_backdrop);
  start_zoom(from_below, 110 * screen_scale(), 10 * screen_scale(), 0.0, 0.0);
  input.reset(half_second_frames());
}

// Brings in the board without the marker.
void show_board(const board_t& board) {
  prepare_pictures([&board] { draw_board(board); });
  transition.zoom_alpha = 1;
  start_cross_fade(get_frame_rate());
  input.reset(half_second_frames());
}

void act_on_step(game_state& game) {
  using step = play_step;
  play_step& play_at = game.play_at;
  switch (play_at) {
    case step::intro_in:
      game.play_scene.intro_waited = 0;
      when_finished(play_at, step::intro_wait);
      break;
    case step::intro_wait:
      game.play_scene.intro_waited++;
      if (game.play_scene.intro_waited > intro_wait_frames || input.last_down > 0 || input.held == 1)
        play_at = step::backdrop_next;
      break;
    case step::backdrop_next:
      if (!transition.finished) break;
      play_at = step::backdrop_in;
      show_backdrop();
      break;
    case step::backdrop_in:
      if (!transition.finished) break;
      play_at = step::board_in;
      show_board(game.play.board());
      break;
    case step::board_in:
      when_finished(play_at, step::playing);
      break;
    case step::playing:
      playing_frame(game);
      break;
    case step::ask_restart:
      question(game, text::restart_question, text::restart_question_count, restart_level);
      break;
    case step::ask_quit:
      question(game, text::quit_question, text::quit_question_count, save_and_quit);
      break;
  }
}

// Back from the lost picture into the state before the losing step: the
// board fades in and play goes on; the music, the history and the level's
// pictures stay as they were.
void back_into_level(game_state& game) {
  level_in_play& play = game.play;
  play.history.undo();
  play.step = {};
  drop_hint(play);
  clear_bursts();
  play.won = false;
  play.stuck = false;
  game.play_at = play_step::board_in;
  show_board(play.board());
}
}  // namespace

void enter_play(game_state& game) {
  const level_entry entry = game.play.next_entry;
  game.play.next_entry = level_entry::fresh;
  if (entry == level_entry::resume) {
    back_into_level(game);
    return;
  }
  if (music.name != steady_tune) {
    const char* name = asset::game_tunes[rand() % asset::game_tunes_count];
    music.halt();
    music.load(data_dir.c_str(), name);
    music.play();
  }
  game.play_at = play_step::intro_in;
  setup_level(game.play, game.levels, entry == level_entry::restart);
  if (game.continuing)
    load_play(game.play.number, game.progress.reached, game.levels, game.play.history);
  game.continuing = false;
  keep_history(game, true);
}

void keep_history(game_state& game, bool always) {
  const play_history& history = game.play.history;
  if (game.play.won) return;  // the level's end wrote its start (playing_frame)
  if (!always && history.revision == game.written_revision) return;
  game.written_revision = history.revision;
  save_play(game.play.number, history);
}

void setup_level(level_in_play& play, const level_store& levels, bool after_current) {
  load_group_images(play.number);
  play_effect(effect::level_intro);
  prepare_pictures([&play] { draw_level_intro(play.number); });
  start_zoom(from_below_right, 120 * screen_scale(), 120 * screen_scale(), 0.0, 1.0);
  setup_board(play, levels, after_current);
  input.reset(half_second_frames());
  play.marker_frame = 0.0f;
  play.step = {};
  drop_hint(play);
  clear_bursts();
  play.won = false;
  play.stuck = false;
}

void play_frame(game_state& game) {
  play_step& play_at = game.play_at;
  if (game.settings.fade_off == 1) {
    if (play_at == play_step::intro_in) {
      game.play_scene.intro_waited = 0;
      transition.finished = 1;
      draw_level_intro(game.play.number);
      play_at = play_step::intro_wait;
    }
    if (play_at == play_step::backdrop_next) play_at = play_step::playing;
  }
  act_on_step(game);
  keep_history(game, false);
}
