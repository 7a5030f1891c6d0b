// Phases "credits", "bad" (a lost level) and "koniecgry" (the end of the
// game): pictures or text that wait for the player.
#include "audio/audio.h"
#include "core/state.h"
#include "game/play_scene.h"
#include "gfx/assets.h"
#include "gfx/fade.h"
#include "platform/input.h"
#include "platform/video.h"
#include "screens/scene_common.h"
#include "screens/screens.h"

namespace {

const char* const credit_lines[] = {
    "CREDITS:", "programming, gfx,", "msx, sfx,", "level design", "BY", "the Tessarine team", " ",
    " ",
};

// Pixels at scale 1.
constexpr int credits_x = 36, credits_x_roomy = 80, credits_y = 20, credits_line_step = 22;
constexpr int end_wait_frames = 90;  // a wait ends in its 91st frame without input

void wait_then(const char* next) {
  if (transition.finished) subphase = next;
}

void credits_step() {
  if (subphase == "faza1") {
    wait_then("faza2");
  } else if (subphase == "faza2") {
    subphase = "faza3";
    if (screens::build_target(credits_page))
      screens::start_fade({fade_blinds, fps / 3, columns_from_right, 20, screens::keep});
  } else if (subphase == "faza3") {
    wait_then("faza4");
  } else if (subphase == "faza4") {
    img_title.draw();
    credits_page();
    if (screens::player_reacted()) {
      screens::click_sound();
      go_title();
    }
  }
}

// img_end_border framing the scene at the left and the right edge.
void end_borders() {
  int right = 224 * scale;
  if (screen_height() == 600) right = 800 - 16 * scale;
  if (screen_width() == 320) right = 320 - 13 * scale;
  if (screen_height() == 220) right = 164;
  img_end_border.x = 0;
  img_end_border.y = 0;
  img_end_border.draw();
  img_end_border.x = static_cast<float>(right);
  img_end_border.draw();
}

// Builds end1 with its borders and, when given, one more picture over them,
// and cross-fades to it in half a second.
void show_end(sprite* over, const char* next) {
  subphase = next;
  if (screens::build_target([over] {
        img_end.draw();
        end_borders();
        if (over) over->draw();
      }))
    screens::start_fade({fade_cross, fps / 2, screens::keep, screens::keep, screens::keep});
}

// A timed wait: ends after end_wait_frames frames or when the player reacts.
void end_wait(const char* next) {
  delay++;
  if (delay > end_wait_frames || screens::player_reacted()) subphase = next;
}

void end_scene_step() {
  if (subphase == "faza1") {
    wait_then("faza2");
  } else if (subphase == "faza2") {
    show_end(nullptr, "faza3");
  } else if (subphase == "faza3") {
    wait_then("faza4");
  } else if (subphase == "faza4") {
    show_end(&img_end_well_done, "faza5");
  } else if (subphase == "faza5") {
    delay = 0;
    wait_then("faza6");
  } else if (subphase == "faza6") {
    end_wait("faza7");
  } else if (subphase == "faza7") {
    input.reset();
    show_end(&img_end_thanks, "faza8");
  } else if (subphase == "faza8") {
    delay = 0;
    wait_then("faza9");
  } else if (subphase == "faza9") {
    end_wait("faza10");
  } else if (subphase == "faza10") {
    if (transition.finished) go_title();
  }
}

}  // namespace

void credits_scene() {
  transition.paint_step();
  if (fade_off == 1 && subphase == "faza1") subphase = "faza4";
  credits_step();
  flip();
}

void credits_page() {
  font& f = font_large;
  const bool roomy = screens::tall_layout() || screens::wide_layout();
  f.x = static_cast<float>((roomy ? credits_x_roomy : credits_x) * scale);
  f.y = static_cast<float>(credits_y * scale);
  for (const char* line : credit_lines) {
    f.style = 0;
    f.print(line, 0, 0, 0);
    f.y += static_cast<float>(credits_line_step * scale);
  }
}

void lost_scene() {
  transition.paint_step();
  if (subphase == "faza1") {
    wait_then("faza2");
  } else if (subphase == "faza2") {
    img_lost.draw();
    if (screens::player_reacted()) start_level();
  }
  flip();
}

void end_scene() {
  transition.paint_step();
  end_scene_step();
  flip();
}
