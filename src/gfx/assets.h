// The global pictures and fonts, and the lists that load every asset.
#pragma once
#include "gfx/font.h"
#include "gfx/sprite.h"

extern sprite img_intro, img_ja, img_particle, img_gra, img_areyou, img_bad, img_level,
    img_klocki, img_backdrop, img_end1, img_end2, img_end3, img_end4;
extern font font_verdana12, font_verdana7, font_verdana10, font_bravo80;

// Pack directory, loading picture, every picture and font, bursts, title
// music and the six effects.
void load_assets();
// The picture and font part of load_assets; run again after the display is
// re-created.
void load_images();
