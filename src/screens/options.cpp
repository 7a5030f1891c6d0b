// Phase "options": music and effect volumes, and the display setting of the
// layout ("FullScreen:" on the 600-high layout, "Fade effects" elsewhere).
// "Exit" stores the settings and returns to the menu.
#include "audio/audio.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/input.h"
#include "platform/video.h"
#include "save/settings.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

namespace {

// Rows, as menu_pos counts them.
constexpr int row_music = 1, row_sfx = 2, row_display = 3, row_exit = 4;
constexpr int max_level = 8;

// Pixels at scale 1.
constexpr int label_x = 36, label_x_roomy = 80;
constexpr int row_y0 = 30, row_step = 20, exit_y = 170;
constexpr int less_dx = 72, value_dx = 94, more_dx = 112;
constexpr int fade_value_x = 130, fade_value_x_wide = 180, fullscreen_value_x = 168;

struct volume_row {
  int row;
  int* level;
};
const volume_row volume_rows[] = {{row_music, &music_level}, {row_sfx, &sfx_level}};

int label_left() {
  return (screens::tall_layout() || screens::wide_layout()) ? label_x_roomy : label_x;
}

void toggle_fullscreen() {
  fullscreen = screens::toggled(fullscreen);
  mode_change = 1;
  input.debounce();
}

void toggle_fade() {
  fade_off = screens::toggled(fade_off);
  input.debounce();
}

// Stores the settings (switching the sound on) and returns to the menu.
void leave_options() {
  screens::click_sound();
  save_opt(after_save::sound_on);
  go_title();
}

void change_level(int* value, int by) {
  screens::click_sound();
  *value += by;
  input.debounce();
}

// Keys: row moves, volume steps within 0..8, and the choice of a row.
// Returns false when the scene was left.
bool options_keys() {
  if (input.pressed(act_down) && menu_pos <= row_exit - 1) {
    screens::click_sound();
    menu_pos++;
    input.debounce();
  }
  for (const auto& v : volume_rows) {
    if (menu_pos != v.row) continue;
    if (input.pressed(act_left) && *v.level > 0) change_level(v.level, -1);
    if (input.pressed(act_right) && *v.level <= max_level - 1) change_level(v.level, +1);
  }
  if (input.pressed(act_up) && menu_pos > row_music) {
    screens::click_sound();
    menu_pos--;
    input.debounce();
  }
  if (screens::select_pressed()) {
    if (menu_pos == row_exit) {
      leave_options();
      return false;
    }
    if (menu_pos == row_display) {
      if (screens::tall_layout()) {
        toggle_fullscreen();
      } else {
        toggle_fade();
      }
    }
  }
  return true;
}

screens::fade_settings options_fade() { return {fade_blinds, fps / 2, rows_from_bottom, 20, screens::keep}; }

void options_step() {
  if (subphase == "faza1") {
    if (transition.finished) subphase = "faza2";
  } else if (subphase == "faza2") {
    subphase = "faza3";
    if (screens::build_target(options_menu)) screens::start_fade(options_fade());
  } else if (subphase == "faza3") {
    if (transition.finished) subphase = "faza4";
  } else if (subphase == "faza4") {
    img_title.draw();
    options_menu();
  }
}

}  // namespace

void options_scene() {
  transition.paint_step();
  if (fade_off == 1 && subphase == "faza1") subphase = "faza4";
  options_step();
  flip();
}

void options_menu() {
  font& f = font_medium;
  const bool tall = screens::tall_layout();
  const int lx = label_left();
  f.style = 0;

  // The display setting's value, drawn before the keys are read.
  if (tall) {
    if (screens::text_button(f, fullscreen != 0 ? "YES" : "NO", fullscreen_value_x * scale,
                             (row_y0 + 2 * row_step) * scale, false))
      toggle_fullscreen();
  } else {
    const int vx = screens::wide_layout() ? fade_value_x_wide : fade_value_x;
    if (screens::text_button(f, fade_off == 0 ? "YES" : "NO", vx * scale,
                             (row_y0 + 2 * row_step) * scale, false))
      toggle_fade();
  }

  if (!options_keys()) return;

  const char* const labels[] = {"Music Vol:", "Sfx Vol:", tall ? "FullScreen:" : "Fade effects"};
  for (int row = row_music; row <= row_display; row++) {
    const bool hit = screens::text_button(f, labels[row - 1], lx * scale,
                                          (row_y0 + (row - 1) * row_step) * scale,
                                          menu_pos == row);
    if (hit && tall && row == row_display) toggle_fullscreen();
  }

  for (const auto& v : volume_rows) {
    const int y = (row_y0 + (v.row - 1) * row_step) * scale;
    const bool lit = menu_pos == v.row;
    const bool less = screens::text_button(f, "<", (lx + less_dx) * scale, y, lit);
    if (less && *v.level > 0) change_level(v.level, -1);
    screens::text_button(f, int_to_text(*v.level), (lx + value_dx) * scale, y, lit);
    const bool more = screens::text_button(f, ">", (lx + more_dx) * scale, y, lit);
    if (more && *v.level <= max_level - 1) change_level(v.level, +1);
  }

  if (screens::text_button(font_large, "Exit", lx * scale, exit_y * scale,
                           menu_pos == row_exit)) {
    leave_options();
    return;
  }
  input.clear_pointer();
}
