// Entry point of every test program: the dummy video and audio drivers unless
// the caller chose others, then GoogleTest with a fresh game for every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "harness/fresh_state.h"

namespace {
pid_t test_program = 0;

// The game ending the process with exit() in the middle of a test would leave
// CTest, which sees only the status, a pass: make it a failure. A death
// test's child, or any other child process, exits as it likes.
void fail_exit_inside_a_test() {
  if (getpid() != test_program || ::testing::internal::InDeathTestChild()) return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) return;
  fprintf(stderr, "\n[  FAILED  ] %s.%s: the program exited in the middle of the test\n",
          test->test_suite_name(), test->name());
  _exit(1);
}
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  harness::remember_start_state();
  ::testing::UnitTest::GetInstance()->listeners().Append(new harness::fresh_state_listener);
  test_program = getpid();
  atexit(fail_exit_inside_a_test);
  return RUN_ALL_TESTS();
}
