// The title scene: the opening sequence, the main menu and the new-game
// question, and the choice of the level Continue starts.
#include <string>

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
#include "screens/save_notice.h"
#include "screens/question.h"
#include "screens/scene_common.h"
#include "screens/screens.h"
#include "texts.h"

title_step title_at = title_step::white_out;

namespace {

void new_game(game_state&) {
  if (level > 1) {
    title_at = title_step::question_build;
    return;
  }
  level = 1;
  request_scene(scene_id::play);
}

void continue_game(game_state& game) {
  game.continuing = true;
  request_scene(scene_id::play);
}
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
constexpr int continue_entry = 1;

// Pixels at scale 1.
constexpr int menu_y = 20, menu_step = 30;
constexpr int level_choice_gap = 8;  // between "Continue" and its level choice
constexpr int question_y = 30, answers_y = 96;

// Transitions of the opening sequence and the scene entries. Durations are
// frames, distances pixels.
fade_settings white_out() {
  return {fade_slide_to_color, fps - fps / 2, from_above_left, 50 * scale, 250 * scale};
}
fade_settings title_in() { return {fade_slide_cross, fps - fps / 2, from_above_left, 50, 50}; }
fade_settings blinds_in() { return {fade_blinds, fps / 3, rows_from_top, 50, keep}; }

// The question over the title picture; YES starts a new game at level 1, NO
// plays the opening again.
void question() {
  img_title.draw();
  const answer a = ask_yes_no(text::new_game_question, text::new_game_question_count, question_y, answers_y);
  if (a == answer::yes) {
    level = 1;
    request_scene(scene_id::play);
  } else if (a == answer::no) {
    request_scene(scene_id::title);
  }
}

void act_on_step(game_state& game) {
  switch (title_at) {
    case title_step::white_out:
      if (!transition.finished) return;
      title_at = title_step::title_in;
      if (prepare_pictures([] { img_title.draw(); }, screens::still_at(title_at)))
        start_fade(title_in());
      break;
    case title_step::title_in:
      when_finished(title_at, title_step::menu_build);
      break;
    case title_step::menu_build:
      title_at = title_step::menu_in;
      if (prepare_pictures([&game] { main_menu(game); }, screens::still_at(title_at)))
        start_fade(blinds_in());
      break;
    case title_step::menu_in:
      when_finished(title_at, title_step::menu);
      break;
    case title_step::menu:
      img_title.draw();
      main_menu(game);
      break;
    case title_step::question_build:
      menu_pos = 0;
      title_at = title_step::question;
      if (prepare_pictures(question, screens::still_at(title_at))) start_fade(blinds_in());
      break;
    case title_step::question:
      question();
      break;
  }
}

}  // namespace

void title_frame(game_state& game) {
  transition.paint_step();
  if (fade_off == 1 && title_at == title_step::white_out) title_at = title_step::menu;
  act_on_step(game);
  draw_save_notice();
  flip();
}

namespace {

// Continue's level one lower or higher, within 1 to the highest reached.
void choose_level(game_state& game, int by) {
  const int next = level + by;
  if (next < 1 || next > game.progress.reached) return;
  click_sound();
  level = next;
  game.level_chosen = true;
  input.debounce();
}

// The level choice beside "Continue": arrows to tap and the chosen number,
// with a mark when that level has been solved. Shown once there is a level
// to choose: on a pointer device always, else after Left or Right chose one.
void level_choice(game_state& game, int x, int y, bool lit) {
  if (game.progress.reached < 2 || (controls != control::pointer && !game.level_chosen)) return;
  font& f = font_large;
  x += f.text_width(text::menu_continue) + level_choice_gap * scale;
  const bool less = screens::text_button(f, text::menu_level_less, x, y, lit);
  x += f.text_width(text::menu_level_less) + level_choice_gap * scale;
  std::string number = std::to_string(level);
  if (game.progress.is_solved(level)) number += text::menu_level_solved;
  screens::text_button(f, number.c_str(), x, y, lit);
  x += f.text_width(number.c_str()) + level_choice_gap * scale;
  const bool more = screens::text_button(f, text::menu_level_more, x, y, lit);
  if (less) choose_level(game, -1);
  if (more) choose_level(game, +1);
}

}  // namespace

void main_menu(game_state& game) {
  if (menu_pos == continue_entry) {
    if (input.pressed(act_left)) choose_level(game, -1);
    if (input.pressed(act_right)) choose_level(game, +1);
  }
  if (input.pressed(act_down) && menu_pos <= menu_entries - 2) {
    click_sound();
    menu_pos++;
    input.debounce();
  }
  if (input.pressed(act_up) && menu_pos > 0) {
    click_sound();
    menu_pos--;
    input.debounce();
  }
  if (screens::select_pressed()) {
    click_sound();
    menu_pos += menu_chosen;
    input.debounce();
  }
  const int x = screen_layout().menu_x * scale;
  for (int i = 0; i < menu_entries; i++) {
    if (screens::text_button(font_large, main_menu_entries[i].text, x,
                             (menu_y + i * menu_step) * scale, i == menu_pos)) {
      click_sound();
      menu_pos = i + menu_chosen;
    }
  }
  level_choice(game, x, (menu_y + continue_entry * menu_step) * scale, menu_pos == continue_entry);
  if (menu_pos >= menu_chosen + menu_entries) {
    menu_pos = 0;
  } else if (menu_pos >= menu_chosen) {
    main_menu_entries[menu_pos - menu_chosen].choose(game);
  }
}

void enter_title(game_state& game) {
  change_music(asset::title_tune);
  title_at = title_step::white_out;
  menu_pos = 0;
  game.level_chosen = false;
  screen_to_buffer(0);
  transition.set_color(255, 255, 255);
  start_fade(white_out());
  input.reset(half_second_frames());
}
