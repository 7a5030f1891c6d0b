// Runs a part of a test as a separate run of the program: a forked child.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

namespace harness {

// Runs `body` (returning an int) in a child process; returns its exit status,
// 128 + the signal's number when a signal ended it.
template <class Body>
int in_child(Body body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace harness
