#pragma once
// Runs the real executable as a player or a tool user would, with no display.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct Outcome {
  int code = -1;
  std::string out;
};

/// Runs dragrace with `args` (already quoted for the shell), standard error folded into the output.
inline Outcome RunDragrace(const std::string& args) {
  Outcome o;
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") + DR_DRAGRACE + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return o;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) o.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}
