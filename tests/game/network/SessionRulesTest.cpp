// The session's rules, played by real game processes: a third phone is turned away at once while a
// race runs, and the race goes on; a joiner that meets a host of another version or game, or a host
// that went away after it answered, is told why in time and never races; a pulled cable is noticed
// by both phones within the game's window, and once it is back they race again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "GameSetup.h"
#include "TwoPhones.h"
#include "engine/core/Engine.h"
#include "engine/net/NetworkDiscoveryBase.h"
#include "engine/net/NetworkManager.h"
#include "network/CustomDiscoveryResponse.h"
#include "settings/MainSettings.h"

using namespace twophones;

namespace {

// When a phone noted a step of its session whose text holds `text` (wall-clock seconds); -1 when
// it never did. The notes read "ROLE: at SECONDS: TEXT".
double NotedAt(const std::string& out, const std::string& text) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(": at ");
    const auto colon = at == std::string::npos ? at : line.find(": ", at + 5);
    if (colon != std::string::npos && line.find(text, colon) != std::string::npos)
      return std::stod(line.substr(at + 5, colon - at - 5));
  }
  return -1.0;
}

// One phone more, started from the shell of a running race (Race's `during`).
struct ExtraPhone {
  test::TempFolder tmp{"extra_phone"};
  std::string Command(const std::string& args, int limit = 40) const {
    return "timeout " + std::to_string(limit) + " env -u DISPLAY -u WAYLAND_DISPLAY '" + DR_DRAGRACE + "' " + args + " > '" +
           (tmp / "out.txt").string() + "' 2>&1; echo $? > '" + (tmp / "rc.txt").string() + "'";
  }
  Phone Result() const {
    Phone p;
    p.out = Slurp(tmp / "out.txt");
    const std::string rc = Slurp(tmp / "rc.txt");
    p.code = rc.empty() ? -1 : std::atoi(rc.c_str());
    return p;
  }
};

// Both phones ran one race and tell the same winner and times.
void ExpectOneAgreeingResult(const Pair& p) {
  ASSERT_EQ(p.host.code, 0) << p.host.out << "\n--- the joiner:\n" << p.joiner.out;
  ASSERT_EQ(p.joiner.code, 0) << p.joiner.out << "\n--- the host:\n" << p.host.out;
  ASSERT_FALSE(p.host.line.is_discarded() || p.joiner.line.is_discarded());
  EXPECT_EQ(p.host.line["winnerRole"], p.joiner.line["winnerRole"]);
  EXPECT_EQ(p.host.line["playerTime"], p.joiner.line["opponentTime"]);
  EXPECT_EQ(p.host.line["opponentTime"], p.joiner.line["playerTime"]);
}

// The money a phone starts with on an empty store.
int OpeningMoney() {
  engine::Engine engine;
  engine::EngineSetup setup;
  setup.store = engine::StoreChoice::InMemory;
  game::SetUpGame(engine, std::move(setup), game::Languages::Unloaded);
  return GameSettings::MainSettings::money();
}

// A host as a joiner meets it: a discovery that answers with the game's port, and behind the port
// either nothing (the host went away after it answered) or a host of another version or game. It
// runs on a thread of its own until destroyed.
class FakeHost {
 public:
  explicit FakeHost(std::optional<engine::net::NetSettings> behind) {
    m_thread = std::thread([this, behind] { Run(behind); });
    while (!m_ready) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~FakeHost() {
    m_stop = true;
    m_thread.join();
  }
  bool ok() const { return m_ok; }

 private:
  struct Responder final : engine::net::NetworkDiscoveryBase {
    using NetworkDiscoveryBase::NetworkDiscoveryBase;
    bool WriteResponse(engine::net::NetWriter& body, const engine::net::Endpoint&) override {
      Game::Network::CustomDiscoveryResponse{serverId(), "KVX v0", "enet://localhost:" + std::to_string(GamePort())}.Write(body);
      return true;
    }
    void HandleResponse(engine::net::NetReader&, const engine::net::Endpoint&) override {}
  };

  void Run(std::optional<engine::net::NetSettings> behind) {
    engine::net::DiscoverySettings settings;
    settings.port = static_cast<std::uint16_t>(DiscoveryPort());
    Responder responder(settings);
    std::unique_ptr<engine::net::NetworkManager> host;
    m_ok = static_cast<bool>(responder.AdvertiseServer());
    if (behind) {
      behind->port = static_cast<std::uint16_t>(GamePort());
      host = std::make_unique<engine::net::NetworkManager>(*behind);
      m_ok = m_ok && host->StartHost();
    }
    m_ready = true;
    const auto start = std::chrono::steady_clock::now();
    while (!m_stop) {
      const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      responder.Poll(now);
      if (host) host->Poll(now);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::atomic<bool> m_ready{false}, m_stop{false}, m_ok{false};
  std::thread m_thread;
};

}  // namespace

TEST(SessionRules, AThirdPhoneIsTurnedAwayAtOnceAndTheRaceGoesOn) {
  // The race runs from some 12 s in for about half a minute; the third phone comes at 14 s.
  ExtraPhone third;
  const Pair p = Race("", HostArgs(), "", JoinArgs("127.255.255.255"), "sleep 14; " + third.Command(JoinArgs("127.255.255.255")));
  ExpectOneAgreeingResult(p);
  const Phone t = third.Result();
  EXPECT_EQ(t.code, 3) << t.out;
  EXPECT_NE(t.out.find("the host refused this phone: server full"), std::string::npos) << t.out;
  const double asked = NotedAt(t.out, "joining the host"), refused = NotedAt(t.out, "ended: server full");
  ASSERT_GT(asked, 0.0) << t.out;
  ASSERT_GT(refused, 0.0) << t.out;
  EXPECT_LT(refused - asked, 1.5) << "the reason comes at once, long before any time-out";
  EXPECT_GT(refused, NotedAt(p.host.out, "the race started")) << p.host.out;
  EXPECT_LT(refused, NotedAt(p.host.out, "the result")) << p.host.out;
  EXPECT_EQ(t.out.find("the race scene"), std::string::npos) << t.out;
}

TEST(SessionRules, AJoinerTurnedAwayOrLeftByAVanishedHostIsToldWhyInTime) {
  struct Case {
    const char* name;
    std::optional<engine::net::NetSettings> behind;  // none: nothing listens on the game's port
    int code;
    const char* told;
    double within;  // seconds from the join attempt to its end
  };
  engine::net::NetSettings otherVersion, otherGame;
  otherVersion.protocolVersion += 1;
  otherGame.handshake ^= 1;
  const Case cases[] = {
      {"the host went away after it answered", std::nullopt, 4, "could not be reached (host unreachable)", 5.0},
      {"a host of another protocol version", otherVersion, 3, "refused this phone: protocol version mismatch", 1.5},
      {"a host of another game", otherGame, 3, "refused this phone: handshake mismatch", 1.5},
  };
  for (const auto& c : cases) {
    FakeHost host(c.behind);
    ASSERT_TRUE(host.ok()) << c.name;
    ExtraPhone joiner;
    ASSERT_EQ(std::system(joiner.Command(JoinArgs("127.255.255.255"), 20).c_str()), 0) << c.name;
    const Phone j = joiner.Result();
    EXPECT_EQ(j.code, c.code) << c.name << "\n" << j.out;
    EXPECT_NE(j.out.find(c.told), std::string::npos) << c.name << "\n" << j.out;
    const double asked = NotedAt(j.out, "joining the host at 127.0.0.1"), ended = NotedAt(j.out, "the game broke off");
    ASSERT_GT(asked, 0.0) << c.name << "\n" << j.out;
    EXPECT_GT(ended, asked) << c.name << "\n" << j.out;
    EXPECT_LT(ended - asked, c.within) << c.name;
    EXPECT_EQ(j.out.find("the race scene"), std::string::npos) << c.name;
  }
}

TEST_F(Lab, APulledCableIsNoticedInTimeAndOnceItIsBackThePhonesRaceAgain) {
  // The race starts some 12 s in; the cable goes at 16 s and comes back 8 s later.
  const auto pulled = work.path() / "pulled";
  const std::string during =
      "sleep 16; date +%s.%N > '" + pulled.string() + "'; " + Run("link-down b") + "; sleep 8; " + Run("link-up b");
  const Pair p = Race(Exec('a'), HostArgs(" --rejoin 1"), Exec('b'), JoinArgs(Subnet() + ".255", " --rejoin 1"), during, 200);
  ExpectOneAgreeingResult(p);
  const double pulledAt = std::stod(Slurp(pulled));
  const int opening = OpeningMoney();
  for (const auto* phone : {&p.host, &p.joiner}) {
    const auto& breaks = phone->line["breaks"];
    ASSERT_EQ(breaks.size(), 1u) << phone->out;
    const auto& b = breaks[0];
    const double noticed = b["at"].get<double>() - pulledAt;
    std::cout << "[ note ] the " << phone->line["role"].get<std::string>() << " noticed the pulled cable after " << noticed << " s\n";
    EXPECT_GE(noticed, 3.0) << phone->out;
    EXPECT_LE(noticed, 6.0) << phone->out;
    EXPECT_EQ(b["reason"], "connection lost");
    EXPECT_EQ(b["screen"], "multiplayer_disconnected");
    // The bet taken at the countdown came back, and the second race started from there.
    EXPECT_EQ(b["bet"], "refunded");
    EXPECT_EQ(b["moneyAfter"], opening);
    EXPECT_EQ(phone->line["moneyBefore"], opening);
  }
}
