// The global pictures and fonts, and the lists that load every asset.
#pragma once
#include "gfx/font.h"
#include "gfx/sprite.h"

extern sprite img_title, img_marker, img_particle, img_panel, img_question, img_lost, img_level_intro,
    img_tiles, img_backdrop, img_end, img_end_border, img_end_well_done, img_end_thanks;
extern font font_large, font_small, font_medium, font_level_number;

// Pack directory, loading picture, every picture and font.
void load_assets();
// The picture and font part of load_assets; run again after the display is
// re-created.
void load_images();
