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
// For a page whose pictures arrive while the game runs (plain files, the
// pack directory empty): from now on a picture whose file is not there yet
// is left without a picture, unsaid, until load_arrived_images() finds it.
void expect_late_pictures();
// Loads every picture and font that has no picture yet and whose file is there,
// the loading picture among them.
void load_arrived_images();
// The loading picture at the top-left corner of the screen (not flipped);
// nothing while it has not arrived.
void draw_loading_picture();
