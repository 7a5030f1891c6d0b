// Particle emitters and the pool of five bursts drawn over left cells.
#include "gfx/particles.h"
#include "platform/video.h"

#include <cmath>
#include <cstdlib>

#include "core/pacing.h"
#include "core/state.h"
#include "gfx/assets.h"
#include "gfx/sprite.h"
#include "layout_table.h"

emitter bursts[burst_slots];
int burst_timer[burst_slots];

namespace {

// rand() mod n; the number is drawn even when n is not positive (then 0), so
// the order of draws never depends on the settings.
int rand_mod(int n) {
  int v = std::rand();
  return n > 0 ? v % n : 0;
}

void free_list(particle*& head) {
  while (head) {
    particle* next = head->next;
    delete head;
    head = next;
  }
}

}  // namespace

emitter::~emitter() { free_list(particles); }

void emitter::emit_one() {
  particle* p = new particle();
  p->x = (float)(area_x + rand_mod(area_w));
  p->y = (float)(area_y + rand_mod(area_h));
  p->speed = speed;
  p->alpha = alpha + rand_mod(alpha_spread) - alpha_spread / 2;
  float radians = (float)(angle_base + rand_mod(angle_range) - angle_range / 2) * 0.017453292f;
  p->vx = std::sin(radians);
  p->vy = std::cos(radians);
  p->life = life + rand_mod(life_spread) - life_spread / 2;
  p->fade_step = fade_frames > 0 ? (float)(p->alpha / fade_frames) : 0.0f;
  p->frame = (float)rand_mod(frames);
  p->next = particles;
  particles = p;
}

void emitter::update() {
  if (age == 0)
    for (int i = 0; i < batch; i++) emit_one();
  if (age < duration) {
    pending += rate;
    if (pending >= 1.0f) {
      int n = (int)std::floor(pending);
      for (int i = 0; i < n; i++) emit_one();
      pending = 0.0f;  // the fraction is dropped, not carried
    }
  }
  for (particle* p = particles; p; p = p->next) {
    p->x += p->vx * p->speed;
    p->y += p->vy * p->speed;
    p->life -= 1;
    if (p->life < fade_frames) p->alpha -= (int)p->fade_step;
  }
  for (particle** link = &particles; *link;) {
    particle* p = *link;
    if (p->life < 0) {
      *link = p->next;
      delete p;
    } else {
      link = &p->next;
    }
  }
  age += 1;
}

void emitter::draw(sprite& img) {
  for (particle* p = particles; p; p = p->next) {
    img.x = p->x;
    img.y = p->y;
    // Never below 0: a negative opacity would wrap to an opaque one.
    int alpha = p->alpha > 0 ? p->alpha / 4 : 0;
    // Blending the frame directly spares the library an alpha change, with
    // its new blit set-up, and its slow colour-keyed blend, per particle.
    if (img.blend_frame((int)p->frame, alpha)) continue;
    img.set_alpha(alpha);
    img.draw_frame((int)p->frame);
  }
}

void emitter::clear() { free_list(particles); }

void spawn_burst(int rx, int ry) {
  int i = 0;
  while (i < burst_slots && burst_timer[i] != 0) i++;
  if (i == burst_slots) return;
  emitter& e = bursts[i];
  const int F = get_frame_rate(), s = screen_scale();
  // Every setting is stored anew; the particle list survives.
  e.pending = 0.0f;
  e.age = 0;
  e.area_x = board_x0 + rx;
  e.area_y = board_y0 + ry;
  e.area_w = e.area_h = layout::cell * s;  // one cell, pixels
  e.duration = F;                // frames of continuous emission
  e.life = F;                    // mean particle life, frames
  e.life_spread = (int)(F * 0.5);
  e.batch = 15;
  e.rate = 15.0f / (float)F;  // particles per frame
  e.alpha = 250;
  e.alpha_spread = 500;
  e.speed = 10.0f / (float)F;  // pixels per frame
  e.angle_base = 0;
  e.angle_range = 360;  // degrees
  e.fade_frames = (int)(F / 3.0);
  e.frames = 6;
  burst_timer[i] = 2 * F;  // frames the slot stays busy
}

void draw_bursts() {
  for (int i = 0; i < burst_slots; i++) {
    if (burst_timer[i] <= 0) continue;
    bursts[i].update();
    bursts[i].draw(img_particle);
  }
}

void tick_bursts() {
  for (int& t : burst_timer)
    if (t > 0) t--;
}

void clear_bursts() {
  for (int i = 0; i < burst_slots; i++) {
    burst_timer[i] = 0;
    bursts[i].clear();
  }
}
