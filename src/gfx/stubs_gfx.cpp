// Placeholder graphics until the real sprite, pack, font, transitions and
// particles land.
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "gfx/pack.h"
#include "gfx/particles.h"

sprite::~sprite() {}
int sprite::Load(const char*, const char*, unsigned char, unsigned char) { return -1; }
void sprite::Blit() {}
void sprite::ChooseBlit(int) {}
void sprite::BlitPart(int, int, int, int) {}
void sprite::Alpha(int) {}
void font::LoadMetrics(const char*, const char*, int, int) {}
int font::TextWidth(const char*) { return 0; }
void font::Print(const char*, int, int, int) {}
int font::Hit(int, int) { return 0; }
void font::PrintWrapped(const char*, int, int, int, int) {}
fade transition;
void fade::set_color(int, int, int) {}
void fade::start() {}
void fade::maluj() {}
emitter bursts[burst_slots];
int burst_timer[burst_slots];
emitter::~emitter() {}
void clear_bursts() {}
sprite img_intro, img_ja, img_particle, img_gra, img_areyou, img_bad, img_level, img_klocki,
    img_backdrop, img_end1, img_end2, img_end3, img_end4;
font font_verdana12, font_verdana7, font_verdana10, font_bravo80;
void load_assets() {}
void load_images() {}
