// A small synthetic media folder for headless play: every picture the game
// asks for as a plain BMP file of known solid colours (a gfx.def holding only
// "end" makes the sprites read plain files), each tile, marker frame and
// group backdrop in its own colour, four block fonts of fixed glyph width with
// their metrics, six short silent effects, config.tll, opt.tll and level.txt.
// Depends on SDL and the standard library only, so benchmarks can build it in.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "core/player_settings.h"

namespace harness {

struct play_device {
  int controls = 3, scale = 1, width = 320, height = 240;
};

struct play_options {
  int music_level = setting_ranges[setting_music].fallback;
  int sfx_level = setting_ranges[setting_sfx].fallback;
  int fullscreen = setting_ranges[setting_full].fallback;
  int fade_off = setting_ranges[setting_fade_off].fallback;
  int sound_on = setting_ranges[setting_sound_on].fallback;
};

// Fixture fonts: every glyph of the printable ASCII characters (33..126) is
// a solid block this many pixels wide at scale 1 (advance one more); a space
// advances the font's space width. Row 0 of a sheet is drawn in
// play_text_rgb, the highlighted row 1 in play_text_hi_rgb.
constexpr int play_glyph_w = 5;
constexpr int play_number_glyph_w = 20;
constexpr int play_number_glyph_h = 60;

// Colours as 0xRRGGBB, chosen so they survive a 16-bit display unchanged in
// their top bits (compare with same_color).
Uint32 play_backdrop_rgb(int group);        // "1.jpg" .. "8.jpg"
Uint32 play_tile_rgb(int group, int code);  // frame code - 1 of klocki<group>
Uint32 play_marker_rgb(int frame);          // inside marker frame 0..19
constexpr Uint32 play_panel_rgb = 0x204060;         // gra.jpg, over the board area
constexpr Uint32 play_panel_right_rgb = 0x40a060;   // gra.jpg, x >= 240 x scale
constexpr Uint32 play_panel_bottom_rgb = 0x6040a0;  // gra.jpg, y >= 240 x scale
constexpr Uint32 play_level_rgb = 0x80c0f0;         // level.jpg
constexpr Uint32 play_question_rgb = 0x305030;        // areyou.jpg
constexpr Uint32 play_lost_rgb = 0xa02020;           // bad.jpg
constexpr Uint32 play_end_rgb[4] = {0x20a0a0, 0x2020a0, 0xa0a020, 0xa020a0};
constexpr Uint32 play_title_rgb = 0x606060;         // intro.jpg, loading.jpg
constexpr Uint32 play_text_rgb = 0xf8f8f8;  // glyph blocks
constexpr Uint32 play_text_hi_rgb = 0xf8f800;
constexpr Uint32 play_particle_rgb = 0xf8fcf8;
// Marker frames have a transparent border this many pixels wide at scale 1.
constexpr int play_marker_border = 2;

// Writes the whole media folder into `media_dir` (which must exist).
void write_play_media(const std::string& media_dir, const play_device& device,
                         const play_options& options = play_options());

// 100 level bytes from ten rows of ten characters in the legend of
// content/levels/levels.txt ('.' empty, '1'..'9', '>' '^' '<' 'v', 'S', 'G',
// teleports 'A' 'B' 'C' paired with 'a' 'b' 'c'). Short rows and missing rows
// are empty.
std::string level_bytes(const std::vector<std::string>& rows);
// Writes level.txt with level i + 1 from levels[i] (100 bytes each); the
// remaining levels are empty boards.
void write_levels(const std::string& media_dir, const std::vector<std::string>& levels);

// Top bits of two colours agree as a 16-bit display keeps them (5, 6, 5).
bool same_color(Uint32 a, Uint32 b);

}  // namespace harness
