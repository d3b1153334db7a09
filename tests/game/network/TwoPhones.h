#pragma once
// Two real game processes racing each other headless: a host and a joiner started together, each
// with its output in a temporary folder, each bounded by a time-out. The lab variant puts each in
// a network namespace of the lab in tools/netlab (or the script DR_NETLAB names),
// with its faults switched on before the race.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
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

/// The two phones' command lines: the host on this run's ports with a bet of 300, the joiner
/// looking by `broadcast` with a bet of 200; `extra` is appended.
inline std::string Ports() { return " --discovery-port " + std::to_string(DiscoveryPort()); }
inline std::string HostArgs(const std::string& extra = "") {
  return "--headless --host --port " + std::to_string(GamePort()) + Ports() + " --seed 5 --car 1 --bet 300" + extra;
}
inline std::string JoinArgs(const std::string& broadcast, const std::string& extra = "") {
  return "--headless --join --broadcast " + broadcast + Ports() + " --seed 9 --car 2 --bet 200" + extra;
}

/// Runs `host` and `joiner` (shell words after the executable, each with its own prefix such as
/// a namespace's exec), started together; `during` runs in the shell while both race (e.g. a
/// sleep and a pulled cable). Each phone is killed after `limit` seconds.
inline Pair Race(const std::string& hostPrefix, const std::string& host, const std::string& joinerPrefix,
                 const std::string& joiner, const std::string& during = "", int limit = 150) {
  const test::TempFolder tmp("two_phones");
  auto phone = [&](const std::string& prefix, const std::string& args, const char* name) {
    const auto out = (tmp / name).string();
    return "( " + prefix + " timeout -k 10 " + std::to_string(limit) + " env -u DISPLAY -u WAYLAND_DISPLAY '" + DR_DRAGRACE + "' " +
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

/// The lab's script: DR_NETLAB when it names one, else the copy in tools/netlab.
inline std::string Netlab() {
  if (const char* given = std::getenv("DR_NETLAB"); given && std::filesystem::exists(given)) return given;
  const auto copy = std::filesystem::path(DR_SOURCE_DIR) / "tools" / "netlab" / "netlab.sh";
  return std::filesystem::exists(copy) ? copy.string() : std::string();
}

/// The lab's namespaces, made for one test and taken down after it, whatever the test's outcome;
/// the set-up skips, saying why, where they cannot be made. Each test process gets its own
/// prefix (its pid) and subnet, and the lab's logs go to a temporary folder removed with the
/// test. A lab left behind by a test process that was killed is taken down by the next one.
struct Lab : ::testing::Test {
  std::string script;
  std::string prefix = LabPrefix(getpid());
  test::TempFolder work{"netlab"};
  bool up = false;

  std::string Subnet() const { return "10.78." + std::to_string(getpid() % 250); }
  std::string Run(const std::string& args) const {
    return "NETLAB_PREFIX=" + prefix + " NETLAB_SUBNET=" + Subnet() + " NETLAB_WORK='" + work.path().string() + "' bash '" +
           script + "' " + args;
  }
  std::string Exec(char who) const { return Run(std::string("exec ") + who); }

  static std::string LabPrefix(long pid) { return "dr" + std::to_string(pid); }

  void SetUp() override {
    script = Netlab();
    if (script.empty()) GTEST_SKIP() << "the network lab (tools/netlab/netlab.sh) is not there; set DR_NETLAB";
    if (geteuid() != 0) GTEST_SKIP() << "network namespaces need root";
    if (std::system("command -v nft > /dev/null 2>&1") != 0) GTEST_SKIP() << "the lab needs nftables (apt-get install nftables)";
    TakeDownStaleLabs();
    up = true;  // from here on the tear-down takes down whatever part of the lab exists
    const auto log = work / "up.txt";
    if (std::system((Run("up") + " > '" + log.string() + "' 2>&1").c_str()) != 0)
      GTEST_SKIP() << "the lab's namespaces cannot be made here: " << Slurp(log);
  }
  void TearDown() override {
    if (up) (void)std::system((Run("down") + " > /dev/null 2>&1").c_str());
  }
  /// Takes down the labs of test processes that are gone (killed before their tear-down).
  void TakeDownStaleLabs() const {
    FILE* pipe = popen("ip netns list 2>/dev/null", "r");
    if (!pipe) return;
    std::vector<long> gone;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
      long pid = 0;
      char rest[16] = {};
      if (std::sscanf(line, "dr%ld-%15[a-z]", &pid, rest) == 2 && std::string(rest) == "sw" && pid > 0 && kill(pid_t(pid), 0) != 0 &&
          errno == ESRCH)
        gone.push_back(pid);
    }
    pclose(pipe);
    for (long pid : gone)
      (void)std::system(("NETLAB_PREFIX=" + LabPrefix(pid) + " NETLAB_WORK='" + work.path().string() + "' bash '" + script +
                         "' down > /dev/null 2>&1").c_str());
  }
  bool Fault(const std::string& args) const { return std::system((Run(args) + " > /dev/null 2>&1").c_str()) == 0; }
  /// The number the lab's loss rule on `who` dropped.
  long Dropped(char who) const { return Count("dropped", who); }
  /// The number the lab's duplication rule on `who` copied.
  long Duplicated(char who) const { return Count("duplicated", who); }
  /// A counter of the lab's rules on `who` ("dropped", "duplicated"); -1 when it cannot be read.
  long Count(const std::string& counter, char who) const {
    FILE* pipe = popen((Run(counter + " " + who) + " 2>/dev/null").c_str(), "r");
    if (!pipe) return -1;
    char text[64] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, pipe);
    pclose(pipe);
    text[n] = '\0';
    return n == 0 ? -1 : std::strtol(text, nullptr, 10);
  }
};

}  // namespace twophones
