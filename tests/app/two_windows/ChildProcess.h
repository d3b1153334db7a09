#pragma once
// A process a test starts, with its standard output and error in a file: killed and reaped when
// the object goes, so a failing test leaves nothing running.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test {

class ChildProcess {
 public:
  /// Starts `argv` (looked up on PATH) with the environment `env` ("NAME=value" each), its output
  /// in `output`; `passFd`, when given, is handed to the child as descriptor 3.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::filesystem::path& output, int passFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    std::vector<char*> args, vars;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);
    if (posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), vars.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return m_pid > 0; }

  /// Waits for the end, at most `seconds`; the exit code, 128 + the signal that ended it, or -1
  /// when it was still running (it is then killed).
  int Wait(double seconds) {
    if (m_pid <= 0) return m_code;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        m_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_code;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
    return -1;
  }

  /// Asks it to end (SIGTERM, so an X server removes its lock and socket), then kills it when it
  /// has not ended within two seconds.
  void Stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    for (int i = 0; i < 40; ++i) {
      if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        m_pid = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

 private:
  pid_t m_pid = -1;
  int m_code = -1;
};

/// This process's environment with `set` ("NAME=value") in place and the names in `drop` left out.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set, const std::vector<std::string>& drop) {
  std::vector<std::string> out;
  auto named = [](const std::string& var, const std::string& name) { return var.rfind(name + "=", 0) == 0; };
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    bool skip = false;
    for (const std::string& name : drop) skip = skip || named(var, name);
    for (const std::string& s : set) skip = skip || named(var, s.substr(0, s.find('=')));
    if (!skip) out.push_back(var);
  }
  out.insert(out.end(), set.begin(), set.end());
  return out;
}

}  // namespace test
