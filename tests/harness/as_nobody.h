// Runs a part of a test as an ordinary user: a forked child that drops to
// uid/gid 65534 (nobody), working in a folder of its own under $TMPDIR. As
// root (as CI runs) that is the only way to see what a player sees when the
// mode bits refuse; run by an ordinary user the child simply stays that user.
#pragma once
#include <functional>
#include <string>

namespace harness {

constexpr unsigned nobody_id = 65534;

struct nobody_result {
  bool ran = false;    // the child dropped its rights and finished `body`
  std::string report;  // what `body` returned, or why the child failed
  std::string said;    // everything the child wrote to standard error
};

// Gives up root for good, becoming nobody (setgroups, setgid, setuid;
// checked); true when the process is no longer root. An ordinary user stays
// who they are.
bool drop_to_nobody();

// Makes a fresh folder under $TMPDIR owned by the user the child becomes,
// runs `prepare` in it (still with the test's rights, so it may make files
// and take rights away), then forks a child that enters the folder, drops to
// nobody (setgroups, setgid, setuid; checked) and returns `body`'s text.
// Paths inside are relative to the folder, which need not be reachable by
// nobody from the root. The folder is removed afterwards.
nobody_result as_nobody(const std::function<void()>& prepare,
                        const std::function<std::string()>& body);

}  // namespace harness
