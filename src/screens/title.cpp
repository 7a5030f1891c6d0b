// The title scene: the opening sequence, the main menu and the new-game
// question.
#include "assets_table.h"
#include "audio/audio.h"
#include "core/pacing.h"
#include "core/scene.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "screens/question.h"
#include "screens/scene_common.h"
#include "screens/screens.h"
#include "texts.h"

namespace {

void new_game(game_state& game) {
  if (game.play.number > 1) {
    game.title.step = title_step::question_build;
    return;
  }
  game.play.number = 1;
  request_scene(scene_id::play);
}

void continue_game(game_state&) { request_scene(scene_id::play); }
void show_howtoplay(game_state&) { request_scene(scene_id::howtoplay); }
void show_options(game_state&) { request_scene(scene_id::options); }
void show_credits(game_state&) { request_scene(scene_id::credits); }
void quit_game(game_state&) { running = 0; }

struct menu_entry {
  const char* text;
  void (*choose)(game_state&);
};

constexpr menu_entry main_menu_entries[] = {
    {text::menu_new_game, new_game},   {text::menu_continue, continue_game},
    {text::menu_how_to_play, show_howtoplay}, {text::menu_options, show_options},
    {text::menu_credits, show_credits}, {text::menu_exit, quit_game},
};
constexpr int menu_entries = sizeof main_menu_entries / sizeof main_menu_entries[0];

// Pixels at scale 1.
constexpr int menu_y = 20, menu_step = 30;
constexpr int question_y = 30, answers_y = 96;

int entry_x() { return screen_layout().menu_x * scale; }
int entry_y(int i) { return (menu_y + i * menu_step) * scale; }

// Transitions of the opening sequence and the scene entries. Durations are
// frames, distances pixels.
fade_settings white_out() {
  return {fade_slide_to_color, fps - fps / 2, from_above_left, 50 * scale, 250 * scale};
}
fade_settings title_in() { return {fade_slide_cross, fps - fps / 2, from_above_left, 50, 50}; }
fade_settings blinds_in() { return {fade_blinds, fps / 3, rows_from_top, 50, keep}; }

// The menu's input: moves, then chooses by a select key or a click on an
// entry, and carries the choice out.
void read_menu(game_state& game) {
  title_state& t = game.title;
  int& pos = t.menu_pos;
  if (input.pressed(act_down) && pos <= menu_entries - 2) {
    click_sound();
    pos++;
    input.debounce();
  }
  if (input.pressed(act_up) && pos > 0) {
    click_sound();
    pos--;
    input.debounce();
  }
  if (screens::select_pressed()) {
    click_sound();
    pos += menu_chosen;
    input.debounce();
  }
  // An entry is shown lit as the position stands when the pointer is tried
  // on it: a click chooses and leaves the entries after it unlit.
  t.lit = -1;
  for (int i = 0; i < menu_entries; i++) {
    if (i == pos) t.lit = i;
    if (screens::button_hit(font_large, main_menu_entries[i].text, entry_x(), entry_y(i))) {
      click_sound();
      pos = i + menu_chosen;
    }
  }
  if (pos >= menu_chosen + menu_entries) {
    pos = 0;
  } else if (pos >= menu_chosen) {
    main_menu_entries[pos - menu_chosen].choose(game);
  }
}

// The question's input; YES starts a new game at level 1, NO plays the
// opening again.
void read_question(game_state& game) {
  title_state& t = game.title;
  const answer a = read_answer(t.menu_pos, t.lit, answers_y);
  if (a == answer::yes) {
    game.play.number = 1;
    request_scene(scene_id::play);
  } else if (a == answer::no) {
    request_scene(scene_id::title);
  }
}

// No choice of this frame left the step `built`.
bool still_at(const title_state& t, title_step built) {
  return t.step == built && requested_scene() == scene_id::none;
}

void act(game_state& game) {
  title_state& t = game.title;
  t.shows = title_shows::nothing;
  switch (t.step) {
    case title_step::white_out:
      if (!transition.finished) return;
      t.step = title_step::title_in;
      t.shows = title_shows::title_target;
      break;
    case title_step::title_in:
      when_finished(t.step, title_step::menu_build);
      break;
    case title_step::menu_build:
      t.step = title_step::menu_in;
      read_menu(game);
      t.shows = title_shows::menu_target;
      t.target_wanted = still_at(t, title_step::menu_in);
      break;
    case title_step::menu_in:
      when_finished(t.step, title_step::menu);
      break;
    case title_step::menu:
      read_menu(game);
      t.shows = title_shows::menu;
      break;
    case title_step::question_build:
      t.menu_pos = 0;
      t.step = title_step::question;
      read_question(game);
      t.shows = title_shows::question_target;
      t.target_wanted = still_at(t, title_step::question);
      break;
    case title_step::question:
      read_question(game);
      t.shows = title_shows::question;
      break;
  }
}

// The question over the title picture.
void draw_new_game_question(const title_state& t) {
  img_title.draw();
  draw_question(text::new_game_question, text::new_game_question_count, question_y, answers_y, t.lit);
}

void draw(const title_state& t) {
  switch (t.shows) {
    case title_shows::nothing:
      break;
    case title_shows::title_target:
      prepare_pictures([] { img_title.draw(); });
      start_fade(title_in());
      break;
    case title_shows::menu_target:
      if (prepare_pictures([&t] { draw_main_menu(t); }, t.target_wanted)) start_fade(blinds_in());
      break;
    case title_shows::menu:
      img_title.draw();
      draw_main_menu(t);
      break;
    case title_shows::question_target:
      if (prepare_pictures([&t] { draw_new_game_question(t); }, t.target_wanted))
        start_fade(blinds_in());
      break;
    case title_shows::question:
      draw_new_game_question(t);
      break;
  }
}

}  // namespace

void title_frame(game_state& game) {
  title_state& t = game.title;
  if (game.settings.fade_off == 1 && t.step == title_step::white_out) t.step = title_step::menu;
  act(game);
  draw(t);
}

void draw_main_menu(const title_state& t) {
  for (int i = 0; i < menu_entries; i++)
    screens::draw_button(font_large, main_menu_entries[i].text, entry_x(), entry_y(i), i == t.lit);
}

void enter_title(game_state& game) {
  change_music(asset::title_tune);
  game.title.step = title_step::white_out;
  game.title.menu_pos = 0;
  screen_to_buffer(0);
  transition.set_color(255, 255, 255);
  start_fade(white_out());
  input.reset(half_second_frames());
}
