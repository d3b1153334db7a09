// Two phones on one network, made of two network namespaces on a bridge that this test builds and
// removes: the joiner's request goes to its interface's directed broadcast address, the host in the
// other namespace answers, and the joiner then joins it over ENet. Skips where namespaces cannot be
// made (not root, no `ip`, a container that forbids them).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "DiscoveryTestKit.h"
#include "NetTestLinks.h"
#include "engine/net/BroadcastAddresses.h"

using namespace nettest;

namespace {

class Namespaces {
 public:
  Namespaces() : m_prefix("drnet" + std::to_string(getpid())), m_subnet("10.78." + std::to_string(getpid() % 250)) {}
  ~Namespaces() {
    for (const auto& name : m_made) Run("ip netns del " + name);
    if (m_home >= 0) close(m_home);
  }

  /// Builds the bridge and the two phones; the failing command when it cannot.
  std::string Up() {
    m_home = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    if (m_home < 0) return "cannot open this process's network namespace";
    for (const char* n : {"sw", "a", "b"}) {
      std::string name = Name(n);
      if (!Run("ip netns add " + name)) return "ip netns add " + name;
      m_made.push_back(name);
    }
    const std::string sw = "ip -n " + Name("sw") + " ";
    const std::vector<std::string> steps = {
        sw + "link add br0 type bridge",
        sw + "link add va type veth peer name eth0 netns " + Name("a"),
        sw + "link add vb type veth peer name eth0 netns " + Name("b"),
        sw + "link set va master br0", sw + "link set vb master br0",
        sw + "link set lo up", sw + "link set br0 up", sw + "link set va up", sw + "link set vb up",
        "ip -n " + Name("a") + " addr add " + Address(1) + "/24 brd + dev eth0",
        "ip -n " + Name("b") + " addr add " + Address(2) + "/24 brd + dev eth0",
        "ip -n " + Name("a") + " link set lo up", "ip -n " + Name("a") + " link set eth0 up",
        "ip -n " + Name("b") + " link set lo up", "ip -n " + Name("b") + " link set eth0 up",
    };
    for (const auto& step : steps)
      if (!Run(step)) return step;
    return {};
  }

  /// Runs `fn` with this thread inside phone `n`'s namespace: sockets made there stay there.
  template <class Fn>
  void Inside(const char* n, Fn fn) {
    int fd = open(("/var/run/netns/" + Name(n)).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(setns(fd, CLONE_NEWNET), 0);
    close(fd);
    fn();
    ASSERT_EQ(setns(m_home, CLONE_NEWNET), 0);
  }

  std::string Address(int host) const { return m_subnet + "." + std::to_string(host); }

  /// Loses `percent` of phone `n`'s UDP datagrams to and from `port`, each way, with nftables;
  /// false where nftables is missing.
  bool Lose(const char* n, int percent, std::uint16_t port) {
    const std::string p = std::to_string(port);
    const std::string rules = "table inet loss {\n chain lossy { numgen random mod 100 < " + std::to_string(percent) +
                              " drop; }\n chain in { type filter hook input priority 0; policy accept; udp dport " + p +
                              " goto lossy; udp sport " + p + " goto lossy; }\n chain out { type filter hook output priority 0; policy accept; udp dport " +
                              p + " goto lossy; udp sport " + p + " goto lossy; }\n}\n";
    FILE* nft = popen(("ip netns exec " + Name(n) + " nft -f - > /dev/null 2>&1").c_str(), "w");
    if (!nft) return false;
    std::fputs(rules.c_str(), nft);
    return pclose(nft) == 0;
  }

 private:
  std::string Name(const char* n) const { return m_prefix + "-" + n; }
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

  std::string m_prefix;
  std::string m_subnet;
  std::vector<std::string> m_made;
  int m_home = -1;
};

}  // namespace

TEST(NamespaceDiscovery, DirectedBroadcastFindsTheHostInTheOtherNamespaceAndTheJoinerJoins) {
  if (geteuid() != 0) GTEST_SKIP() << "making network namespaces needs root; skipped";
  Namespaces lab;
  if (std::string failed = lab.Up(); !failed.empty())
    GTEST_SKIP() << "cannot make network namespaces here (" << failed << "); skipped";

  DiscoverySettings settings = OwnDiscoverySettings({});  // every interface's own broadcast address
  TextDiscovery hostDiscovery(settings), seeker(settings);
  NetworkManager host, joiner;
  std::vector<std::uint32_t> broadcastInB;
  lab.Inside("a", [&] {
    ASSERT_TRUE(hostDiscovery.AdvertiseServer());
    ASSERT_TRUE(host.StartHost());
  });
  lab.Inside("b", [&] {
    broadcastInB = InterfaceBroadcastAddresses();
    ASSERT_TRUE(seeker.StartDiscovery());
  });
  ASSERT_EQ(broadcastInB.size(), 1u) << "loopback has none, eth0 one";
  EXPECT_EQ(Endpoint{broadcastInB[0]}.AddressText(), lab.Address(255));

  ASSERT_TRUE(PumpUntil([&] { hostDiscovery.Poll(0); seeker.Poll(0); }, [&] { return !seeker.heard.empty(); }));
  const std::string found = seeker.heard[0].second.AddressText();
  EXPECT_EQ(found, lab.Address(1));

  lab.Inside("b", [&] { ASSERT_TRUE(joiner.StartClient(found)); });
  ASSERT_TRUE(PumpUntil([&] { host.Poll(0); joiner.Poll(0); }, [&] { return joiner.clientConnected(); }));
  EXPECT_EQ(host.connectionCount(), 2u);
  host.Stop();
  joiner.Stop();
}

// A busy Wi-Fi losing a fifth of the datagrams each way: a request and its answer both arrive 64 %
// of the time, so five requests find the host in 99.4 % of tries. Of 200 tries (DR_SOAK: 2000)
// at least 97 % must find it within five requests, a bound that leaves room for chance in so few
// tries, and the first request must succeed about 64 % of the time, which shows the loss was there
// (a reply later than the wait counts as lost, so the lower bound is loose).
TEST(NamespaceDiscovery, UnderAFifthLostEachWayFiveRequestsFindTheHost) {
  if (geteuid() != 0) GTEST_SKIP() << "making network namespaces needs root; skipped";
  Namespaces lab;
  if (std::string failed = lab.Up(); !failed.empty())
    GTEST_SKIP() << "cannot make network namespaces here (" << failed << "); skipped";
  DiscoverySettings settings = OwnDiscoverySettings({});
  if (!lab.Lose("b", 20, settings.port)) GTEST_SKIP() << "the loss needs nftables (apt-get install nftables); skipped";

  TextDiscovery host(settings);
  lab.Inside("a", [&] { ASSERT_TRUE(host.AdvertiseServer()); });
  const int tries = SoakOr(200, 2000);
  int found = 0, firstRequest = 0;
  for (int t = 0; t < tries; ++t) {
    TextDiscovery seeker(settings);
    lab.Inside("b", [&] { ASSERT_TRUE(seeker.StartDiscovery()); });
    for (int request = 1; request <= 5 && seeker.heard.empty(); ++request) {
      const double now = request * settings.requestInterval;  // each poll at a new interval sends one request
      PumpFor([&] { host.Poll(now); seeker.Poll(now); }, [&] { return !seeker.heard.empty(); }, 0.03);
      if (!seeker.heard.empty()) {
        ++found;
        firstRequest += request == 1 ? 1 : 0;
      }
    }
  }
  std::cout << "[ note ] found " << found << " of " << tries << " within five requests, " << firstRequest << " at the first\n";
  EXPECT_GE(found * 100, tries * (tries >= 2000 ? 99 : 97));
  EXPECT_GE(firstRequest * 100, tries * 40);
  EXPECT_LE(firstRequest * 100, tries * 76);
}
