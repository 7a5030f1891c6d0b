// Particle bursts: faint dots drifting out of a left cell for two seconds.
#pragma once

class sprite;

struct particle {
  int life;
  float x, y;
  float vx, vy;
  float speed;
  int alpha;
  float fade_step;
  float frame;
  particle* next;
};

class emitter {
 public:
  emitter() = default;
  emitter(const emitter&) = delete;
  emitter& operator=(const emitter&) = delete;
  ~emitter();
  void emit_one();
  void update();
  void draw(sprite& img);
  void clear();

  particle* particles = nullptr;
  float pending = 0;
  int age = 0, duration = 0, angle_base = 0, angle_range = 0, life = 0, fade_frames = 0;
  float speed = 0;
  int alpha = 0, batch = 0;
  float rate = 0;
  int frames = 0, life_spread = 0, alpha_spread = 0;
  bool random_frame = false;
  int area_x = 0, area_y = 0, area_w = 0, area_h = 0;
};

constexpr int burst_slots = 5;
extern emitter bursts[burst_slots];
extern int burst_timer[burst_slots];

void spawn_burst(int rx, int ry);
void draw_bursts();
void tick_bursts();
void clear_bursts();
