// A clean game for every test: the listener installed by the test programs'
// entry point puts every global back as a new process finds it when a test
// ends, so a program passes run whole as it does one test per process.
#pragma once
#include <gtest/gtest.h>

namespace harness {

// Notes the working directory and SDL's driver settings, which reset_game
// brings back. The entry point calls it once, before any test.
void remember_start_state();
// Frees every picture, font, sound and the music, closes the mixer, shuts the
// video library down, makes the display refuse nothing again, sets every game
// global to its first value and returns to the remembered working directory
// and driver settings.
void reset_game();

class fresh_state_listener : public ::testing::EmptyTestEventListener {
 public:
  // Resets the game and removes the test's temporary folders, also after a
  // failed test.
  void OnTestEnd(const ::testing::TestInfo& info) override;
};

}  // namespace harness
