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

// Rows, as options_state::row counts them.
constexpr int row_music = 1, row_sfx = 2, row_display = 3, row_exit = 4;

// Pixels at scale 1.
constexpr int row_y0 = 30, row_step = 20, exit_y = 170;
constexpr int less_dx = 72, value_dx = 94, more_dx = 112;

struct volume_row {
  int row;
  int player_settings::* level;
};
constexpr volume_row volume_rows[] = {{row_music, &player_settings::music_level},
                                      {row_sfx, &player_settings::sfx_level}};

int label_left() { return screen_layout().options_x; }
int row_y(int row) { return (row_y0 + (row - 1) * row_step) * scale; }

// The third row: "FullScreen:" on the layouts that offer it, else "Fade effects".
bool full_screen_row() {
  return screen_layout().display_setting == layout::display_setting_kind::full_screen;
}

const char* display_label() {
  return full_screen_row() ? text::options_full_screen : text::options_fade;
}
bool display_on(const player_settings& s) {
  return full_screen_row() ? s.fullscreen != 0 : s.fade_off == 0;
}

// A changed FullScreen setting is carried out when the screen is left.
void toggle_fullscreen(game_state& game) {
  game.settings.fullscreen = screens::toggled(game.settings.fullscreen);
  game.display_change_pending = true;
  input.debounce();
}

void toggle_fade(player_settings& s) {
  s.fade_off = screens::toggled(s.fade_off);
  input.debounce();
}

void toggle_display(game_state& game) {
  if (full_screen_row()) {
    toggle_fullscreen(game);
  } else {
    toggle_fade(game.settings);
  }
}

// "Exit": the display change and the store follow the frame's input
// (leave_options).
void choose_exit(options_state& o) {
  click_sound();
  o.exit_chosen = true;
  request_scene(scene_id::title);
}

void change_level(int* value, int by) {
  click_sound();
  *value += by;
  input.debounce();
}

// Keys: row moves, volume steps within 0..8, and the choice of a row.
// Returns false when the scene was left.
bool read_keys(game_state& game) {
  options_state& o = game.options;
  player_settings& s = game.settings;
  if (input.pressed(act_down) && o.row <= row_exit - 1) {
    click_sound();
    o.row++;
    input.debounce();
  }
  for (const auto& v : volume_rows) {
    if (o.row != v.row) continue;
    int& level = s.*v.level;
    if (input.pressed(act_left) && level > 0) change_level(&level, -1);
    if (input.pressed(act_right) && level <= max_volume_level - 1) change_level(&level, +1);
  }
  if (input.pressed(act_up) && o.row > row_music) {
    click_sound();
    o.row--;
    input.debounce();
  }
  if (screens::select_pressed()) {
    if (o.row == row_exit) {
      choose_exit(o);
      return false;
    }
    if (o.row == row_display) toggle_display(game);
  }
  return true;
}

// The screen's input in the order the player meets it: the display setting's
// value, the keys, the labels, the volume buttons and "Exit". A value is
// shown as it stands when its row is reached.
void read_screen(game_state& game) {
  options_state& o = game.options;
  player_settings& s = game.settings;
  font& f = font_medium;
  const int lx = label_left();
  const int vx = screen_layout().display_value_x;
  o.drawn = options_state::part::all;
  o.display_on = display_on(s);
  if (screens::button_hit(f, o.display_on ? text::yes : text::no, vx * scale, row_y(row_display)))
    toggle_display(game);
  if (!read_keys(game)) {
    o.drawn = options_state::part::display_value;
    return;
  }
  if (full_screen_row() && screens::button_hit(f, display_label(), lx * scale, row_y(row_display)))
    toggle_fullscreen(game);
  for (int i = 0; i < 2; i++) {
    const volume_row& v = volume_rows[i];
    const int y = row_y(v.row);
    int& level = s.*v.level;
    if (screens::button_hit(f, text::options_less, (lx + less_dx) * scale, y) && level > 0)
      change_level(&level, -1);
    o.volumes_shown[i] = level;
    if (screens::button_hit(f, text::options_more, (lx + more_dx) * scale, y) &&
        level <= max_volume_level - 1)
      change_level(&level, +1);
  }
  if (screens::button_hit(font_large, text::options_exit, lx * scale, exit_y * scale)) {
    choose_exit(o);
    return;
  }
  input.clear_pointer();
}

// The frame's input; a display made again on leaving shows the bare title
// picture.
void read_options(game_state& game) {
  options_state& o = game.options;
  read_screen(game);
  if (o.exit_chosen && game.display_change_pending) o.drawn = options_state::part::bare_title;
}

fade_settings options_fade() { return {fade_blinds, fps / 2, rows_from_bottom, 20, keep}; }

void act(game_state& game) {
  options_state& o = game.options;
  o.shows = options_shows::nothing;
  switch (o.step) {
    case options_step::menu_out:
      when_finished(o.step, options_step::build);
      break;
    case options_step::build:
      o.step = options_step::coming_in;
      read_options(game);
      o.shows = options_shows::target;
      o.target_wanted = o.step == options_step::coming_in && requested_scene() == scene_id::none;
      break;
    case options_step::coming_in:
      when_finished(o.step, options_step::shown);
      break;
    case options_step::shown:
      read_options(game);
      o.shows = options_shows::screen;
      break;
  }
}

void draw(const options_state& o) {
  switch (o.shows) {
    case options_shows::nothing:
      break;
    case options_shows::target:
      if (prepare_pictures([&o] { draw_options(o); }, o.target_wanted)) start_fade(options_fade());
      break;
    case options_shows::screen:
      img_title.draw();
      draw_options(o);
      break;
  }
}

// What "Exit" asked for: a changed FullScreen setting makes the display
// again in the new mode (a refused full screen gives a window and turns the
// setting off) with every picture loaded into it, and the scenes wait until
// the window is in use again; then the settings are stored with the sound
// switched on. The display comes first, so that a full screen the display
// refused is stored off and not asked for again at the next start.
void leave_options(game_state& game) {
  if (game.display_change_pending) {
    game.display_change_pending = false;
    suspended = 1;
    int& fullscreen = game.settings.fullscreen;
    if (!video_reset("Tessarine", fullscreen == 1) && fullscreen == 1) fullscreen = 0;
    load_images();
  }
  save_opt(game.settings, after_save::sound_on);
}

}  // namespace

void enter_options(game_state& game) {
  game.options = options_state{};
  screens::leave_menu({fade_interlace, fps, rows_from_top, keep, keep});
}

// The display is made again after the frame has acted and before it draws,
// so that the frame that leaves shows the title picture on the new display.
void options_frame(game_state& game) {
  options_state& o = game.options;
  if (game.settings.fade_off == 1 && o.step == options_step::menu_out)
    o.step = options_step::shown;
  act(game);
  if (o.exit_chosen) leave_options(game);
  draw(o);
}

void draw_options(const options_state& o) {
  font& f = font_medium;
  const int lx = label_left();
  const int vx = screen_layout().display_value_x;
  if (o.drawn == options_state::part::bare_title) {
    img_title.draw();
    return;
  }
  f.style = 0;
  screens::draw_button(f, o.display_on ? text::yes : text::no, vx * scale, row_y(row_display), false);
  if (o.drawn == options_state::part::display_value) return;
  const char* const labels[] = {text::options_music, text::options_effects, display_label()};
  for (int row = row_music; row <= row_display; row++)
    screens::draw_button(f, labels[row - 1], lx * scale, row_y(row), o.row == row);
  for (int i = 0; i < 2; i++) {
    const int row = volume_rows[i].row, y = row_y(row);
    const bool lit = o.row == row;
    screens::draw_button(f, text::options_less, (lx + less_dx) * scale, y, lit);
    screens::draw_button(f, int_to_text(o.volumes_shown[i]), (lx + value_dx) * scale, y, lit);
    screens::draw_button(f, text::options_more, (lx + more_dx) * scale, y, lit);
  }
  screens::draw_button(font_large, text::options_exit, lx * scale, exit_y * scale, o.row == row_exit);
}
