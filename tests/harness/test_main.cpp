// Entry point of every test program: the dummy video and audio drivers unless
// the caller chose others, then GoogleTest with a fresh game for every test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/fresh_state.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  harness::remember_start_state();
  ::testing::UnitTest::GetInstance()->listeners().Append(new harness::fresh_state_listener);
  return RUN_ALL_TESTS();
}
