// A child process that runs as nobody (see as_nobody.h).
#include "harness/as_nobody.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "harness/temp_dir.h"

namespace harness {

namespace {
// Everything left in the pipe's read end; closes it.
std::string drain(int fd) {
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fd);
  return text;
}

void write_text(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}
}  // namespace

bool drop_to_nobody() {
  if (geteuid() != 0) return true;  // already an ordinary user
  return setgroups(0, nullptr) == 0 && setgid(nobody_id) == 0 && setuid(nobody_id) == 0 &&
         geteuid() == nobody_id && getegid() == nobody_id && setuid(0) != 0;
}

nobody_result as_nobody(const std::function<void()>& prepare,
                        const std::function<std::string()>& body) {
  nobody_result result;
  temp_dir dir("nobody");
  if (geteuid() == 0 && chown(dir.path().c_str(), nobody_id, nobody_id) != 0) {
    result.report = "cannot hand the folder to nobody";
    return result;
  }
  const std::string before = std::filesystem::current_path().string();
  if (chdir(dir.path().c_str()) != 0) {
    result.report = "cannot enter the folder";
    return result;
  }
  prepare();
  int report_pipe[2], err_pipe[2];
  if (pipe(report_pipe) != 0 || pipe(err_pipe) != 0) {
    result.report = "no pipes";
    return result;
  }
  fflush(stderr);
  pid_t child = fork();
  if (child == 0) {
    close(report_pipe[0]);
    close(err_pipe[0]);
    dup2(err_pipe[1], 2);
    if (!drop_to_nobody()) {
      write_text(report_pipe[1], "could not drop to nobody");
      _exit(3);
    }
    std::string report = body();
    fflush(stderr);
    write_text(report_pipe[1], report);
    _exit(0);
  }
  close(report_pipe[1]);
  close(err_pipe[1]);
  // Short texts: both fit their pipes, so reading one after the other is safe.
  result.report = drain(report_pipe[0]);
  result.said = drain(err_pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!result.ran && result.report.empty()) result.report = "child ended with status " + std::to_string(status);
  if (chdir(before.c_str()) != 0) perror(before.c_str());
  // The child's files may be read-only for their owner; the folder is opened
  // up so that the test's rights can remove everything.
  std::error_code ignored;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir.path(), ignored))
    if (e.is_directory(ignored)) chmod(e.path().c_str(), 0700);
  chmod(dir.path().c_str(), 0700);
  return result;
}

}  // namespace harness
