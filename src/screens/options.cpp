// The options scene: music and effect volumes, and the display setting of the
// layout ("FullScreen:" on the 600-high layout, "Fade effects" elsewhere).
// "Exit" stores the settings and returns to the menu.
#include "audio/audio.h"
#include "core/scene.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "save/settings.h"
#include "screens/scene_common.h"
#include "screens/screens.h"
#include "texts.h"

namespace {

// Rows, as menu_pos counts them.
constexpr int row_music = 1, row_sfx = 2, row_display = 3, row_exit = 4;

// Pixels at scale 1.
constexpr int row_y0 = 30, row_step = 20, exit_y = 170;
constexpr int less_dx = 72, value_dx = 94, more_dx = 112;

struct volume_row {
  int row;
  int* level;
};
const volume_row volume_rows[] = {{row_music, &music_level}, {row_sfx, &sfx_level}};

int label_left() { return screen_layout().options_x; }

// The third row: "FullScreen:" on the layouts that offer it, else "Fade effects".
bool full_screen_row() {
  return screen_layout().display_setting == layout::display_setting_kind::full_screen;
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

// A changed FullScreen setting: the display is made again in the new mode
// (a refused full screen gives a window and turns `fullscreen` off) and every
// picture loaded into it; the title picture is shown at once and the scenes
// wait until the window is in use again.
void change_display() {
  mode_change = 0;
  suspended = 1;
  if (!video_reset("Tessarine", fullscreen == 1) && fullscreen == 1) fullscreen = 0;
  load_images();
  img_title.draw();
}

// Carries out a display change, stores the settings (switching the sound on)
// and returns to the menu. The display comes first, so that a full screen the
// display refused is stored off and not asked for again at the next start.
void leave_options() {
  click_sound();
  if (mode_change == 1) change_display();
  save_opt(after_save::sound_on);
  request_scene(scene_id::title);
}

void change_level(int* value, int by) {
  click_sound();
  *value += by;
  input.debounce();
}

// Keys: row moves, volume steps within 0..8, and the choice of a row.
// Returns false when the scene was left.
bool options_keys() {
  if (input.pressed(act_down) && menu_pos <= row_exit - 1) {
    click_sound();
    menu_pos++;
    input.debounce();
  }
  for (const auto& v : volume_rows) {
    if (menu_pos != v.row) continue;
    if (input.pressed(act_left) && *v.level > 0) change_level(v.level, -1);
    if (input.pressed(act_right) && *v.level <= max_volume_level - 1) change_level(v.level, +1);
  }
  if (input.pressed(act_up) && menu_pos > row_music) {
    click_sound();
    menu_pos--;
    input.debounce();
  }
  if (screens::select_pressed()) {
    if (menu_pos == row_exit) {
      leave_options();
      return false;
    }
    if (menu_pos == row_display) {
      if (full_screen_row()) {
        toggle_fullscreen();
      } else {
        toggle_fade();
      }
    }
  }
  return true;
}

fade_settings options_fade() { return {fade_blinds, fps / 2, rows_from_bottom, 20, keep}; }

void act_on_step() {
  switch (options_at) {
    case options_step::menu_out:
      when_finished(options_at, options_step::build);
      break;
    case options_step::build:
      options_at = options_step::coming_in;
      if (prepare_pictures(options_menu, screens::still_at(options_at))) start_fade(options_fade());
      break;
    case options_step::coming_in:
      when_finished(options_at, options_step::shown);
      break;
    case options_step::shown:
      img_title.draw();
      options_menu();
      break;
  }
}

}  // namespace

void enter_options(game_state&) {
  options_at = options_step::menu_out;
  menu_pos = 1;
  screens::leave_menu({fade_interlace, fps, rows_from_top, keep, keep});
}

options_step options_at = options_step::menu_out;

void options_frame(game_state&) {
  transition.paint_step();
  if (fade_off == 1 && options_at == options_step::menu_out) options_at = options_step::shown;
  act_on_step();
  flip();
}

void options_menu() {
  font& f = font_medium;
  const bool tall = full_screen_row();
  const int lx = label_left();
  const int vx = screen_layout().display_value_x;
  f.style = 0;

  // The display setting's value, drawn before the keys are read.
  if (tall) {
    if (screens::text_button(f, fullscreen != 0 ? text::yes : text::no, vx * scale,
                             (row_y0 + 2 * row_step) * scale, false))
      toggle_fullscreen();
  } else {
    if (screens::text_button(f, fade_off == 0 ? text::yes : text::no, vx * scale,
                             (row_y0 + 2 * row_step) * scale, false))
      toggle_fade();
  }

  if (!options_keys()) return;

  const char* const labels[] = {text::options_music, text::options_effects,
                                tall ? text::options_full_screen : text::options_fade};
  for (int row = row_music; row <= row_display; row++) {
    const bool hit = screens::text_button(f, labels[row - 1], lx * scale,
                                          (row_y0 + (row - 1) * row_step) * scale,
                                          menu_pos == row);
    if (hit && tall && row == row_display) toggle_fullscreen();
  }

  for (const auto& v : volume_rows) {
    const int y = (row_y0 + (v.row - 1) * row_step) * scale;
    const bool lit = menu_pos == v.row;
    const bool less = screens::text_button(f, text::options_less, (lx + less_dx) * scale, y, lit);
    if (less && *v.level > 0) change_level(v.level, -1);
    screens::text_button(f, int_to_text(*v.level), (lx + value_dx) * scale, y, lit);
    const bool more = screens::text_button(f, text::options_more, (lx + more_dx) * scale, y, lit);
    if (more && *v.level <= max_volume_level - 1) change_level(v.level, +1);
  }

  if (screens::text_button(font_large, text::options_exit, lx * scale, exit_y * scale,
                           menu_pos == row_exit)) {
    leave_options();
    return;
  }
  input.clear_pointer();
}
