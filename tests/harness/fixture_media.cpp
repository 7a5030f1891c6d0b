// Music modules, end pictures and the menu-test game (see fixture_media.h).
#include "harness/fixture_media.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "harness/harness.h"

namespace harness {

const char* const fixture_modules[6] = {"intro.mod",   "ts_gra.mod",  "ts_gra2.mod",
                                        "ts_gra3.mod", "ts_gra4.mod", "ts_gra5.mod"};

std::string module_bytes(const std::string& title) {
  std::string m(20, '\0');
  m.replace(0, std::min<size_t>(title.size(), 20), title.substr(0, 20));
  for (int s = 0; s < 31; s++) {
    std::string h(30, '\0');  // name, length, finetune, volume, loop start, loop length
    if (s == 0) {
      h[23] = 32;  // length, words
      h[25] = 64;  // volume
      h[29] = 32;  // loop length, words
    }
    m += h;
  }
  m += static_cast<char>(1);    // song length
  m += static_cast<char>(127);  // restart position
  m += std::string(128, '\0');  // pattern table: pattern 0
  m += "M.K.";
  std::string pattern(64 * 4 * 4, '\0');
  pattern[0] = 0x01;  // sample 1, period 428 (0x1AC)
  pattern[1] = static_cast<char>(0xAC);
  pattern[2] = 0x10;
  m += pattern;
  for (int i = 0; i < 64; i++) m += static_cast<char>(i < 32 ? 60 : -60);
  return m;
}

namespace {

void solid(const std::string& path, int w, int h, Uint32 rgb) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255));
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
}

}  // namespace

void write_fixture_music(const std::string& dir) {
  for (const char* name : fixture_modules) write_file(dir + "/" + name, module_bytes(name));
}

void write_end_pictures(const std::string& dir, int scale, int height) {
  solid(dir + "/end2.jpg", end_border_w * scale, height, play_end_rgb[1]);
  solid(dir + "/end3.jpg", end_box_w * scale, end_box_h * scale, play_end_rgb[2]);
  solid(dir + "/end4.jpg", end_box_w * scale, end_box_h * scale, play_end_rgb[3]);
}

void write_menu_game(const menu_game& game) {
  make_game_dir();
  write_play_media("media", game.device, game.options);
  write_end_pictures("media", game.device.scale, game.device.height);
  if (game.music) write_fixture_music("media");
  write_levels("media", std::vector<std::string>(80, level_bytes({"SG"})));
  if (!game.cont.empty()) write_file("media/cont.tll", game.cont);
}

void start_menu_game(const menu_game& game) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // the mixer opens without a sound card
  write_menu_game(game);
  start_game();
}

}  // namespace harness
