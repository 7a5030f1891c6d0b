// Phase "intro": the opening sequence, the main menu, the new-game question,
// and the entry operations of the menu scenes.
#include <SDL.h>

#include "audio/audio.h"
#include "core/state.h"
#include "game/play_scene.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/input.h"
#include "platform/video.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

using screens::keep;

namespace {

void new_game() {
  if (level > 1) {
    subphase = "areyou_faza1";
    return;
  }
  level = 1;
  start_level();
}

void quit_game() { running = 0; }

struct menu_entry {
  const char* text;
  void (*choose)();
};

constexpr menu_entry main_menu[] = {
    {"New game", new_game},     {"Continue", start_level}, {"How to play", go_howtoplay},
    {"Options", go_options},    {"Credits", go_credits},   {"Exit", quit_game},
};
constexpr int menu_entries = sizeof main_menu / sizeof main_menu[0];

const char* const question_lines[] = {
    " ", "ARE YOU SURE???", " ", "/", " ", "Your saved game", "will be lost.",
};

// Pixels at scale 1.
constexpr int menu_x = 40, menu_x_tall_wide = 80, menu_y = 20, menu_step = 30;
constexpr int question_x = 36, question_y = 30, question_step = 22;
constexpr int answer_y = 96, answer_step = 64;

// x of "YES": later matches override earlier ones.
int answer_x() {
  int x = 72 * scale;
  if (screen_height() == 600) x = 155 * scale;
  if (screen_height() == 272) x = 190 * scale;
  if (screen_width() == 320) x = 114 * scale;
  if (screen_height() == 220) x = 82 * scale;
  return x;
}

// Transitions of the opening sequence and the scene entries. Durations are
// frames, distances pixels.
screens::fade_settings white_out() {
  return {fade_slide_to_color, fps - fps / 2, from_above_left, 50 * scale, 250 * scale};
}
screens::fade_settings title_in() {
  return {fade_slide_cross, fps - fps / 2, from_above_left, 50, 50};
}
screens::fade_settings blinds_in() { return {fade_blinds, fps / 3, rows_from_top, 50, keep}; }

void wait_then(const char* next) {
  if (transition.finished) subphase = next;
}

// Scene entry shared by how-to-play, options and credits: the transition
// runs from the menu as shown to the bare title picture.
void enter_menu_scene(const char* name, const screens::fade_settings& fade) {
  subphase = "faza1";
  phase = name;
  screen_to_buffer(0);
  img_title.draw();
  screen_to_buffer(1);
  buffer_to_screen(0);
  screens::start_fade(fade);
  input.reset();
}

void title_step() {
  if (subphase == "faza1") {
    if (!transition.finished) return;
    subphase = "faza2";
    if (screens::build_target([] { img_title.draw(); })) screens::start_fade(title_in());
  } else if (subphase == "faza2") {
    wait_then("faza3");
  } else if (subphase == "faza3") {
    subphase = "faza4";
    if (screens::build_target(menu)) screens::start_fade(blinds_in());
  } else if (subphase == "faza4") {
    wait_then("faza5");
  } else if (subphase == "faza5") {
    img_title.draw();
    menu();
  } else if (subphase == "areyou_faza1") {
    menu_pos = 0;
    subphase = "areyou_faza2";
    if (screens::build_target([] {
          img_title.draw();
          new_game_question();
        }))
      screens::start_fade(blinds_in());
  } else if (subphase == "areyou_faza2") {
    img_title.draw();
    new_game_question();
  }
}

}  // namespace

void title_scene() {
  transition.paint_step();
  if (fade_off == 1 && subphase == "faza1") subphase = "faza5";
  title_step();
  flip();
}

void menu() {
  if (input.pressed(act_down) && menu_pos <= menu_entries - 2) {
    screens::click_sound();
    menu_pos++;
    input.debounce();
  }
  if (input.pressed(act_up) && menu_pos > 0) {
    screens::click_sound();
    menu_pos--;
    input.debounce();
  }
  if (screens::select_pressed()) {
    screens::click_sound();
    menu_pos += menu_chosen;
    input.debounce();
  }
  const bool roomy = screen_height() == 600 || screen_height() == 272;
  const int x = (roomy ? menu_x_tall_wide : menu_x) * scale;
  for (int i = 0; i < menu_entries; i++) {
    if (screens::text_button(font_large, main_menu[i].text, x,
                             (menu_y + i * menu_step) * scale, i == menu_pos)) {
      screens::click_sound();
      menu_pos = i + menu_chosen;
    }
  }
  if (menu_pos >= menu_chosen + menu_entries) {
    menu_pos = 0;
  } else if (menu_pos >= menu_chosen) {
    main_menu[menu_pos - menu_chosen].choose();
  }
}

void new_game_question() {
  if (input.pressed(act_right)) {
    screens::click_sound();
    menu_pos++;
    input.debounce();
  }
  if (input.pressed(act_left)) {
    screens::click_sound();
    menu_pos--;
    input.debounce();
  }
  if (menu_pos > 1) menu_pos = 0;
  if (menu_pos < 0) menu_pos = 1;
  if (screens::select_pressed()) {
    screens::click_sound();
    menu_pos += menu_chosen;
    input.debounce();
  }
  font& f = font_large;
  f.x = static_cast<float>(question_x * scale);
  f.y = static_cast<float>(question_y * scale);
  f.style = 0;
  for (const char* line : question_lines) {
    f.print(line, 1, 0, 0);
    f.y += static_cast<float>(question_step * scale);
  }
  const int x = answer_x();
  if (screens::text_button(f, "YES", x, answer_y * scale, menu_pos == 0)) {
    screens::click_sound();
    menu_pos = menu_chosen;
  }
  if (screens::text_button(f, "NO", x + answer_step * scale, answer_y * scale, menu_pos == 1)) {
    screens::click_sound();
    menu_pos = menu_chosen + 1;
  }
  if (menu_pos == menu_chosen) {
    level = 1;
    start_level();
  } else if (menu_pos == menu_chosen + 1) {
    go_title();
  }
}

void go_title() {
  change_music("intro.mod");
  subphase = "faza1";
  phase = "intro";
  menu_pos = 0;
  screen_to_buffer(0);
  transition.set_color(255, 255, 255);
  screens::start_fade(white_out());
  input.reset();
}

void go_howtoplay() { enter_menu_scene("howtoplay", {fade_cross, fps / 2, from_below, keep, keep}); }

void go_options() {
  menu_pos = 1;
  enter_menu_scene("options", {fade_interlace, fps, rows_from_top, keep, keep});
}

void go_credits() { enter_menu_scene("credits", {fade_cross, fps / 3, keep, keep, keep}); }
