#include "DetachedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

std::string FindOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

// In the forked children only async-signal-safe calls are allowed: the parent may have threads.
[[noreturn]] void ExecGrandchild(const char* path, char* const* argv, int devNull, int reportFd) {
  if (devNull >= 0) {
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
  }
  // Our descriptors (the store's database, sockets) are none of the new program's business.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  execv(path, argv);
  const int err = errno;
  [[maybe_unused]] ssize_t n = write(reportFd, &err, sizeof err);
  _exit(127);
}

}  // namespace

Result<void> SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
  const std::string path = FindOnPath(program);
  if (path.empty()) {
    return Result<void>::Fail(program + " was not found on PATH");
  }
  // Everything the children need is built before forking.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.push_back(program);
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    return Result<void>::Fail(std::string("pipe: ") + std::strerror(errno));
  }
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);

  // Fork twice so the program is adopted by init and never becomes our zombie.
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) ExecGrandchild(path.c_str(), argv.data(), devNull, report[1]);
    _exit(grandchild < 0 ? 1 : 0);
  }
  const int forkErrno = errno;
  close(report[1]);
  if (devNull >= 0) close(devNull);
  if (child < 0) {
    close(report[0]);
    return Result<void>::Fail(std::string("fork: ") + std::strerror(forkErrno));
  }

  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without data when execv succeeded (close-on-exec), or carries its errno.
  int execErrno = 0;
  ssize_t got = 0;
  do {
    got = read(report[0], &execErrno, sizeof execErrno);
  } while (got < 0 && errno == EINTR);
  close(report[0]);

  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return Result<void>::Fail("could not start " + path);
  }
  if (got == static_cast<ssize_t>(sizeof execErrno)) {
    return Result<void>::Fail("cannot run " + path + ": " + std::strerror(execErrno));
  }
  return Result<void>::Ok();
}

}  // namespace engine
