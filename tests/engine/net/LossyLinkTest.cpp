// A host and joiners over a loopback link that loses a fifth of the datagrams each way, as a busy
// Wi-Fi does: joining takes its time, yet a joiner streams nothing before the host's welcome and
// loses no more of what it streams after it than the link loses. DR_SOAK (`make soak`) runs many
// more joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "NetTestLinks.h"
#include "engine/net/CallId.h"
#include "engine/net/NetWriter.h"

using namespace nettest;

namespace {

constexpr std::uint32_t kReport = CallId("CmdReport(int)");
constexpr int kLossPercent = 20;

Bytes IntParam(std::int32_t v) {
  NetWriter w;
  w.WriteVarInt(v);
  return w.Take();
}

}  // namespace

// ENet counts a joiner as connected on the joiner's side up to seconds before the host's, and the
// host drops unreliable traffic until its own side counts it: were the joiner to stream from its
// own connect event, its first reports would vanish. Streaming from the welcome on, each report
// is lost only as often as the link loses a datagram.
TEST(LossyLink, AJoinerStreamsOnlyAfterTheWelcomeAndLosesNoReportToTheHandshake) {
  const int joins = SoakOr(8, 50);
  constexpr int kReports = 10;
  int sent = 0, arrived = 0, firstSent = 0, firstArrived = 0, refusedBeforeWelcome = 0;
  for (int join = 0; join < joins; ++join) {
    Loopback net;
    net.host.SetReceiveFilter(RandomLoss(kLossPercent, 2 * std::uint32_t(join) + 1));
    ASSERT_TRUE(net.host.StartHost());
    std::vector<std::int32_t> got;
    net.host.RegisterCommand(kReport, "CmdReport", [&](ConnectionId, std::uint32_t, NetReader& in) { got.push_back(in.ReadVarInt32()); });
    NetworkManager& joiner = net.AddJoiner();
    joiner.SetReceiveFilter(RandomLoss(kLossPercent, 2 * std::uint32_t(join) + 2));
    std::optional<std::uint32_t> object;
    net.host.onServerConnect.Subscribe([&](engine::Object*, const ConnectionEventArgs& a) { object = *net.host.SpawnObject(a.connection); });
    const auto pump = [&] {
      net.Pump();
      if (!joiner.clientConnected()) refusedBeforeWelcome += joiner.SendReady() ? 0 : 1;
    };
    ASSERT_TRUE(PumpFor(pump, [&] { return object && joiner.HasAuthority(*object); }, 20.0)) << "join " << join;
    for (int r = 0; r < kReports; ++r) {
      ASSERT_TRUE(joiner.SendCommand(*object, kReport, IntParam(r), Channel::Unreliable));
      PumpFor([&] { net.Pump(); }, [] { return false; }, 0.004);
    }
    PumpFor([&] { net.Pump(); }, [] { return false; }, 0.1);
    sent += kReports;
    arrived += int(got.size());
    firstSent += 3;
    firstArrived += int(std::count_if(got.begin(), got.end(), [](std::int32_t v) { return v < 3; }));
    for (std::size_t i = 1; i < got.size(); ++i) EXPECT_LT(got[i - 1], got[i]) << "never a late report after a newer one";
  }
  std::cout << "[ note ] " << joins << " joins under " << kLossPercent << " % loss each way: " << arrived << " of " << sent
            << " reports arrived, " << firstArrived << " of the first " << firstSent << "\n";
  EXPECT_GT(refusedBeforeWelcome, 0) << "the joiner tried, and could not, send before the welcome";
  // About 80 % arrive; the bounds are three standard deviations below, for the runs' sizes.
  EXPECT_GE(arrived * 100, sent * 65) << arrived << " of " << sent << " reports arrived";
  EXPECT_GE(firstArrived * 100, firstSent * 50) << firstArrived << " of the joins' first " << firstSent << " reports arrived";
}
