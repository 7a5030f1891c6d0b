// A 320 x 240 window at 20 frames a second and an input state fresh from its
// reset, for tests that push SDL events and poll them.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/pacing.h"
#include "platform/input.h"

class input_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(320, 240, 16, 0);
    set_frame_time(50);
    input.reset(half_second_frames());
  }
  void TearDown() override { SDL_Quit(); }
  static void poll(int n = 1) {
    for (int i = 0; i < n; i++) input.poll();
  }
};
