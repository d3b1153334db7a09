#pragma once
// Two real game processes racing each other headless: a host and a joiner started together, each
// with its output in a temporary folder, each bounded by a time-out. The lab variant puts each in
// a network namespace of the lab in ../shared/netlab (found by DR_NETLAB or next to the source),
// with its faults switched on before the race.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace twophones {

struct Phone {
  int code = -1;
  std::string out;
  nlohmann::json line;  // the last line as JSON, discarded when it is none
};

struct Pair {
  Phone host, joiner;
};

inline std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline nlohmann::json LastJson(const std::string& text) {
  std::size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return nlohmann::json::value_t::discarded;
  std::size_t start = text.rfind('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  return nlohmann::json::parse(text.substr(start, end - start + 1), nullptr, false);
}

/// Ports of this run's own, so parallel test runs on one machine never meet.
inline int GamePort() { return 20000 + getpid() % 10000; }
inline int DiscoveryPort() { return 30000 + getpid() % 10000; }

/// Runs `host` and `joiner` (shell words after the executable, each with its own prefix such as
/// a namespace's exec), started together; `during` runs in the shell while both race (e.g. a
/// sleep and a pulled cable). Each phone is killed after `limit` seconds.
inline Pair Race(const std::string& hostPrefix, const std::string& host, const std::string& joinerPrefix,
                 const std::string& joiner, const std::string& during = "", int limit = 150) {
  const test::TempFolder tmp("two_phones");
  auto phone = [&](const std::string& prefix, const std::string& args, const char* name) {
    const auto out = (tmp / name).string();
    return "( " + prefix + " timeout " + std::to_string(limit) + " env -u DISPLAY -u WAYLAND_DISPLAY '" + DR_DRAGRACE + "' " +
           args + " > '" + out + ".txt' 2>&1; echo $? > '" + out + ".rc' ) &";
  };
  const std::string script = phone(hostPrefix, host, "host") + " sleep 0.5; " + phone(joinerPrefix, joiner, "joiner") + " " +
                             during + (during.empty() ? "" : "; ") + "wait";
  {
    std::ofstream file(tmp / "race.sh");
    file << script << "\n";
  }
  const int status = std::system(("bash '" + (tmp / "race.sh").string() + "'").c_str());
  (void)status;  // each phone's own exit code is in its file
  Pair p;
  for (auto [who, name] : {std::pair{&p.host, "host"}, std::pair{&p.joiner, "joiner"}}) {
    who->out = Slurp(tmp / (std::string(name) + ".txt"));
    const std::string rc = Slurp(tmp / (std::string(name) + ".rc"));
    who->code = rc.empty() ? -1 : std::atoi(rc.c_str());
    who->line = LastJson(who->out);
  }
  return p;
}

/// The lab's script, or empty when it is not there.
inline std::string Netlab() {
  if (const char* given = std::getenv("DR_NETLAB"); given && std::filesystem::exists(given)) return given;
  std::filesystem::path dir = DR_SOURCE_DIR;
  for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
    const auto candidate = dir / "shared" / "netlab" / "netlab.sh";
    if (std::filesystem::exists(candidate)) return candidate.string();
  }
  return {};
}

}  // namespace twophones
