// Board drawing: the level group's pictures, the level-intro picture, the
// backdrop and panel of every screen layout, the 100 cells and the marker.
// Everything is drawn straight onto `screen`; the scene flips.
#include "game/draw.h"

#include <SDL.h>

#include <cstdio>

#include "core/state.h"
#include "game/levels.h"
#include "game/moves.h"
#include "gfx/assets.h"
#include "platform/input.h"
#include "platform/video.h"

namespace {
constexpr int cell_px = 24;          // cell size, pixels at scale 1
constexpr int board_px = 240;        // board size, pixels at scale 1
constexpr int intro_number_y = 120;  // pixels at scale 1

// The panel and backdrop at their own positions.
void draw_panel_and_backdrop() {
  img_gra.Blit();
  img_backdrop.Blit();
}

// The panel fills the screen; the backdrop lies under the board.
void draw_panel_then_board_backdrop() {
  img_gra.Blit();
  img_backdrop.x = static_cast<float>(board_x0);
  img_backdrop.y = static_cast<float>(board_y0);
  img_backdrop.Blit();
}

// 320 x 240: the right 80 columns show the same strip of the panel picture.
void draw_right_strip() {
  const int s = scale;
  img_gra.x = static_cast<float>(board_px * s);
  img_gra.BlitPart(board_px * s, 0, 80 * s, board_px * s);
  img_backdrop.Blit();
}

// 320 x scale high: the bottom 80 rows show the same strip of the panel.
void draw_bottom_strip() {
  const int s = scale;
  img_gra.y = static_cast<float>(board_px * s);
  img_gra.BlitPart(0, board_px * s, board_px * s, 80 * s);
  img_backdrop.Blit();
}

void draw_backdrop_only() { img_backdrop.Blit(); }

// One layout row: when `matches` holds for the mode size, `draw` runs. Every
// matching row draws, in table order.
struct layout_row {
  bool (*matches)(int w, int h, int s);
  void (*draw)();
};

constexpr layout_row layout_rows[] = {
    {[](int, int h, int) { return h == 600; }, draw_panel_then_board_backdrop},
    {[](int w, int h, int) { return w == 320 && h == 240; }, draw_right_strip},
    {[](int, int h, int) { return h == 220; }, draw_panel_and_backdrop},
    {[](int, int h, int s) { return h == 320 * s; }, draw_bottom_strip},
    {[](int w, int h, int s) { return h == board_px * s && w == board_px * s; },
     draw_backdrop_only},
    {[](int w, int h, int) { return h == 272 && w == 480; }, draw_panel_then_board_backdrop},
};
}  // namespace

void load_group_images() {
  if (level >= 1 && level <= level_count) {
    const int group = level_group(level);
    char backdrop_name[16];
    char tiles_name[16];
    snprintf(backdrop_name, sizeof backdrop_name, "%d.jpg", group);
    if (group == 1)
      snprintf(tiles_name, sizeof tiles_name, "klocki.jpg");
    else
      snprintf(tiles_name, sizeof tiles_name, "klocki%d.jpg", group);
    img_backdrop.Load(data_dir_c, backdrop_name, 0, 0);
    img_klocki.Load(data_dir_c, tiles_name, 0, 0);
  }
  img_klocki.frame_w = img_klocki.frame_h = static_cast<float>(cell_px * scale);
}

void draw_level_intro() {
  img_level.Blit();
  font_bravo80.x = 0;
  font_bravo80.y = static_cast<float>(intro_number_y * scale);
  font_bravo80.Print(int_to_text(level), 1, 0, 0);
}

void draw_backdrop() {
  const int w = screen_width(), h = screen_height();
  bool drawn = false;
  for (const auto& row : layout_rows) {
    if (row.matches(w, h, scale)) {
      row.draw();
      drawn = true;
    }
  }
  // A size no layout knows would otherwise show whatever the screen held.
  if (!drawn && video_ready && screen) SDL_FillRect(screen, nullptr, 0);
}

void draw_tiles() {
  const int step = cell_px * scale;
  for (int x = 0; x < board_size; x++) {
    for (int y = 0; y < board_size; y++) {
      img_klocki.x = static_cast<float>(board_x0 + x * step);
      img_klocki.y = static_cast<float>(board_y0 + y * step);
      img_klocki.ChooseBlit(board[x][y] - 1);
    }
  }
}

void draw_marker() { img_ja.ChooseBlit(static_cast<int>(ja_frame)); }
