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
  void emit_one();         // one particle at the head of the list (six rand() draws)
  void update();           // one frame: emit, move, fade, remove the dead
  void draw(sprite& img);  // every particle, newest first, at alpha / 4
  void clear();            // frees every particle

  particle* particles = nullptr;
  float pending = 0;
  int age = 0, duration = 0, angle_base = 0, angle_range = 0, life = 0, fade_frames = 0;
  float speed = 0;
  int alpha = 0, batch = 0;
  float rate = 0;
  int frames = 0, life_spread = 0, alpha_spread = 0;
  int area_x = 0, area_y = 0, area_w = 0, area_h = 0;
};

constexpr int burst_slots = 5;
extern emitter bursts[burst_slots];
extern int burst_timer[burst_slots];

// Starts a burst over the cell at (rx, ry) pixels from the board origin in the
// first free slot; does nothing when all five are busy.
void spawn_burst(int rx, int ry);
void draw_bursts();   // updates and draws the busy slots
void tick_bursts();   // counts the busy slots' frames down
void clear_bursts();  // frees every slot and particle
