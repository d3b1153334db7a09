// Two game windows on one virtual X display find each other over loopback, race, and both result
// screens name the same winner: each window plays the multiplayer script as a player would (the
// menu, the lobby, the bet, the pedal and the shifts, the result) and prints its result screen's
// texts. Skips, saying why, where Xvfb is not installed.
#include <gtest/gtest.h>

#include <poll.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A virtual X display of this test's own: the server picks a free number and says it once ready.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& log) {
    int ready[2];
    if (pipe(ready) != 0) return;
    m_server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1400x800x24", "-nolisten", "tcp"},
                     test::EnvironmentWith({}, {}), log, ready[1]);
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char number[16] = {};
    if (m_server->started() && poll(&wait, 1, 10000) == 1 && read(ready[0], number, sizeof number - 1) > 0)
      m_name = ":" + std::to_string(std::atoi(number));
    close(ready[0]);
  }
  /// ":N", or empty when the server did not come up.
  const std::string& name() const { return m_name; }

 private:
  std::optional<test::ChildProcess> m_server;
  std::string m_name;
};

// The texts a window's script printed last, as `print-texts` writes them.
std::vector<std::string> PrintedTexts(const std::string& output) {
  const std::size_t at = output.rfind("\ntexts ");
  if (at == std::string::npos) return {};
  const std::size_t start = output.find('[', at), end = output.find('\n', at + 1);
  auto json = nlohmann::json::parse(output.substr(start, end - start), nullptr, false);
  return json.is_array() ? json.get<std::vector<std::string>>() : std::vector<std::string>{};
}

// What one result screen says: who won, and the finish row of its time slip (its own time, then
// the rival's, three decimals).
struct Result {
  std::string verdict;  // "won" or "lost"
  std::string own, rival;
};

Result ReadResult(const std::vector<std::string>& texts) {
  Result r;
  for (const std::string& t : texts) {
    if (t.rfind("You won", 0) == 0) r.verdict = "won";
    if (t.rfind("You lost", 0) == 0) r.verdict = "lost";
  }
  // The slip's columns: a heading line, then one line a row; the finish is the row before the
  // last (the last is its speed).
  auto finish = [&](const char* heading) {
    for (const std::string& t : texts) {
      if (t.rfind(std::string(heading) + "\n", 0) != 0) continue;
      std::vector<std::string> rows;
      std::stringstream lines(t);
      for (std::string line; std::getline(lines, line);) rows.push_back(line);
      return rows.size() >= 3 ? rows[rows.size() - 2] : std::string();
    }
    return std::string();
  };
  r.own = finish("you");
  r.rival = finish("rival");
  return r;
}

TEST(TwoWindows, FindEachOtherRaceAndNameTheSameWinner) {
  if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): two windows need a display";
  const test::TempFolder tmp("two_windows");
  VirtualDisplay display(tmp / "xvfb.txt");
  ASSERT_FALSE(display.name().empty()) << "the virtual display did not start:\n" << Slurp(tmp / "xvfb.txt");

  // The display's own libraries (the GL driver, D-Bus) keep allocations past the leak check by
  // design; the game's own code is leak-checked by every other test.
  const std::vector<std::string> env = test::EnvironmentWith({"DISPLAY=" + display.name(), "LSAN_OPTIONS=detect_leaks=0"},
                                                             {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  const int pid = static_cast<int>(getpid());
  auto window = [&](const std::string& who) {
    return std::vector<std::string>{DR_DRAGRACE, "--script", std::string(DR_ASSETS_DIR) + "/Scripts/multiplayer_race.txt",
                                    "--window", "--data-dir", (tmp / who).string(), "--shots", (tmp / (who + "_shots")).string(),
                                    "--port", std::to_string(40000 + pid % 10000), "--discovery-port",
                                    std::to_string(50000 + pid % 10000), "--broadcast", "127.255.255.255"};
  };
  const auto firstOut = tmp / "first.txt", secondOut = tmp / "second.txt";
  test::ChildProcess first(window("first"), env, firstOut);
  // The second player opens the lobby once the first one's has created its game.
  for (int i = 0; i < 300 && Slurp(firstOut).find("Network server started") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_NE(Slurp(firstOut).find("Network server started"), std::string::npos) << Slurp(firstOut);
  test::ChildProcess second(window("second"), env, secondOut);
  const int secondCode = second.Wait(240), firstCode = first.Wait(20);
  const std::string a = Slurp(firstOut), b = Slurp(secondOut);
  ASSERT_EQ(firstCode, 0) << a << "\n--- the second window:\n" << b;
  ASSERT_EQ(secondCode, 0) << b << "\n--- the first window:\n" << a;

  // Without a sound device (a virtual display has none) the game says so once, in its own log,
  // and the sound systems' own probes stay off the output.
  for (const std::string* out : {&a, &b}) {
    EXPECT_EQ(out->find("ALSA lib"), std::string::npos) << *out;
    EXPECT_EQ(out->find("AL lib:"), std::string::npos) << *out;
  }

  const Result host = ReadResult(PrintedTexts(a)), joiner = ReadResult(PrintedTexts(b));
  ASSERT_FALSE(host.own.empty() || joiner.own.empty()) << a << b;
  EXPECT_EQ(host.own, joiner.rival) << "both name the first window's time";
  EXPECT_EQ(host.rival, joiner.own) << "both name the second window's time";
  // The lower time wins. Times equal to the slip's last digit may still differ below it (one
  // won, the other lost), or be a dead heat that pays both; never may both lose.
  if (host.own != host.rival) {
    const bool hostFaster = std::stof(host.own) < std::stof(host.rival);
    EXPECT_EQ(host.verdict, hostFaster ? "won" : "lost") << host.own << " against " << host.rival;
    EXPECT_EQ(joiner.verdict, hostFaster ? "lost" : "won") << joiner.own << " against " << joiner.rival;
  } else {
    EXPECT_TRUE(host.verdict != joiner.verdict || host.verdict == "won") << host.verdict << " and " << joiner.verdict;
  }
}

}  // namespace
