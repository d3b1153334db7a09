// Discovery over loopback: a request broadcast to 127.255.255.255 finds the advertising host;
// anything but an exact request is dropped unanswered, and no reply outgrows its request.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "DiscoveryTestKit.h"
#include "NetTestLinks.h"
#include "engine/core/Log.h"
#include "engine/net/DiscoveryDatagram.h"
#include "engine/net/NetWriter.h"
#include "engine/net/UdpSocket.h"

using namespace nettest;

namespace {

const std::vector<std::string> kLoopbackBroadcast = {"127.255.255.255"};

// The order of the members matters: host is built from settings, so settings has to be declared
// first. The host advertises before a test's body runs, and a failed ASSERT in SetUp keeps the
// body from running.
struct Discovery : ::testing::Test {
  DiscoverySettings settings = OwnDiscoverySettings(kLoopbackBroadcast);
  TextDiscovery host{settings};
  void SetUp() override { ASSERT_TRUE(host.AdvertiseServer()); }
};

}  // namespace

TEST_F(Discovery, ABroadcastRequestFindsTheHostAtItsAddress) {
  TextDiscovery seeker(settings);
  ASSERT_TRUE(seeker.StartDiscovery());
  host.text = "KVX v9";
  ASSERT_TRUE(PumpUntil([&] { host.Poll(0); seeker.Poll(0); }, [&] { return !seeker.heard.empty(); }));
  EXPECT_EQ(seeker.heard[0].first, "KVX v9");
  EXPECT_EQ(seeker.heard[0].second.AddressText(), "127.0.0.1");
  // Hearing an answer does not end the search; it goes on until StopDiscovery.
  EXPECT_TRUE(seeker.discovering());
  seeker.StopDiscovery();
  EXPECT_FALSE(seeker.discovering());
}

TEST_F(Discovery, ASeekerOfAnotherGameIsNotAnswered) {
  DiscoverySettings other = settings;
  // Flips one bit of the handshake and keeps the port, so the request does reach the host and is
  // dropped for its handshake alone.
  other.handshake ^= 0x8000'0000'0000'0000ull;
  TextDiscovery seeker(other);
  ASSERT_TRUE(seeker.StartDiscovery());
  ASSERT_TRUE(PumpUntil([&] { host.Poll(0); seeker.Poll(0); }, [&] { return host.droppedCount() > 0; }));
  // Polls both sides on after the drop, to give a reply the chance to be heard if one had been
  // sent.
  for (int i = 0; i < 20; ++i) host.Poll(0), seeker.Poll(0);
  EXPECT_TRUE(seeker.heard.empty());
  EXPECT_EQ(host.answeredCount(), 0u);
}

TEST_F(Discovery, RequestsRepeatAtTheInterval) {
  TextDiscovery seeker(settings);
  ASSERT_TRUE(seeker.StartDiscovery());
  // Polls the seeker once at the given time, then the host alone, until the total of answers
  // reaches the expected number or 500 polls have passed. Time is an argument, so no test waits
  // out the interval.
  auto answeredAt = [&](double now, std::size_t expected) {
    seeker.Poll(now);
    return PumpUntil([&] { host.Poll(now); }, [&] { return host.answeredCount() == expected; }, 500);
  };
  EXPECT_TRUE(answeredAt(10.0, 1));
  EXPECT_FALSE(answeredAt(12.9, 2)) << "no second request before the interval";
  // The first request went out at 10.0, so 12.9 is 2.9 s later and too early, while 13.0 is
  // exactly 3 s later and already due.
  EXPECT_TRUE(answeredAt(13.0, 2));
}

TEST_F(Discovery, AnythingButAnExactRequestGetsNoReply) {
  auto request = EncodeDiscoveryRequest(settings.handshake);
  auto changed = [&](std::size_t at, std::uint8_t value) {
    auto bytes = request;
    bytes[at] = value;
    return bytes;
  };
  struct Case {
    const char* name;
    Bytes datagram;
  };
  // The cases break one rule at a time: the length, the magic at the front, the handshake behind
  // it, the zero padding at the end. The response is resized to a request's length, so that its
  // size cannot be what gives it away.
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {0x44}},
      {"one byte short", Bytes(request.begin(), request.end() - 1)},
      {"one byte long", [&] { auto b = request; b.push_back(0); return b; }()},
      {"wrong magic", changed(0, 0x00)},
      {"wrong handshake", changed(5, std::uint8_t(request[5] ^ 0xFF))},
      {"padding not zero", changed(kDiscoveryRequestSize - 1, 1)},
      {"a response, not a request", [&] { auto b = *EncodeDiscoveryResponse(settings.handshake, {}); b.resize(request.size()); return b; }()},
  };
  auto prober = UdpSocket::Open(0, false, false);
  ASSERT_TRUE(prober);
  const Endpoint target{*Endpoint::ParseAddress("127.0.0.1"), settings.port};
  std::array<std::uint8_t, 512> reply{};
  for (const auto& c : cases) {
    // Waiting for the drop count to rise by one proves the host has handled this datagram. Only
    // then does an empty Receive mean that it was not answered, rather than not yet read.
    std::size_t dropped = host.droppedCount();
    ASSERT_TRUE(prober->SendTo(target, c.datagram)) << c.name;
    ASSERT_TRUE(PumpUntil([&] { host.Poll(0); }, [&] { return host.droppedCount() == dropped + 1; })) << c.name;
    EXPECT_FALSE(prober->Receive(reply)) << c.name << " was answered";
  }
  EXPECT_EQ(host.answeredCount(), 0u);

  // The exact request, as the control: answered, with a reply no larger than it.
  ASSERT_TRUE(prober->SendTo(target, request));
  std::optional<std::pair<std::size_t, Endpoint>> got;
  // The reply is received inside the pump, and the check right after it ends the loop before
  // another Receive could overwrite it.
  ASSERT_TRUE(PumpUntil([&] { host.Poll(0); got = prober->Receive(reply); }, [&] { return got.has_value(); }));
  EXPECT_LE(got->first, request.size());
  EXPECT_TRUE(DiscoveryResponseBody(std::span(reply.data(), got->first), settings.handshake));
}

// A thousand random datagrams, half of them of the request's exact size behind its magic (the
// ones a lax check would answer): not one gets a reply.
TEST_F(Discovery, AThousandRandomDatagramsGetNoReply) {
  // A fixed seed draws the same datagrams in each run, so a failure can be repeated.
  std::mt19937 draw(20261225);
  const auto request = EncodeDiscoveryRequest(settings.handshake);
  auto prober = UdpSocket::Open(0, false, false);
  ASSERT_TRUE(prober);
  const Endpoint target{*Endpoint::ParseAddress("127.0.0.1"), settings.port};
  std::array<std::uint8_t, 512> reply{};
  // Sending in batches lets the host catch up after 50 datagrams, so that they do not pile up in
  // its socket, where an overflow would lose some and leave the count short.
  constexpr int kDatagrams = 1000, kBatch = 50;
  for (int sent = 0; sent < kDatagrams; sent += kBatch) {
    const std::size_t dropped = host.droppedCount();
    for (int i = 0; i < kBatch; ++i) {
      Bytes datagram;
      if ((sent + i) % 2 == 0) {
        datagram = request;  // the magic kept, the handshake and padding drawn
        for (std::size_t at = 4; at < datagram.size(); ++at) datagram[at] = std::uint8_t(draw());
      } else {
        // Draws a length from 0 to twice a request's size, both ends included, so empty and
        // oversized datagrams occur too.
        datagram.resize(draw() % (2 * kDiscoveryRequestSize + 1));
        for (auto& b : datagram) b = std::uint8_t(draw());
      }
      ASSERT_TRUE(prober->SendTo(target, datagram));
    }
    ASSERT_TRUE(PumpUntil([&] { host.Poll(0); }, [&] { return host.droppedCount() == dropped + kBatch; }))
        << host.droppedCount() - dropped << " of a batch of " << kBatch << " counted";
    EXPECT_FALSE(prober->Receive(reply)) << "a random datagram was answered";
  }
  EXPECT_EQ(host.answeredCount(), 0u);
}

TEST_F(Discovery, AResponseLargerThanARequestIsNotSent) {
  host.text = std::string(kDiscoveryMaxBody, 'x');  // with its size in front, one byte too many
  TextDiscovery seeker(settings);
  ASSERT_TRUE(seeker.StartDiscovery());
  // Must exist before the host is first polled, or the warning could be logged without being
  // captured.
  engine::LogCapture log;
  // The warning shows that the request arrived and an answer was attempted; without waiting for
  // it, the zero counts below would prove nothing.
  ASSERT_TRUE(PumpUntil([&] { host.Poll(0); seeker.Poll(0); },
                        [&] { return log.Contains(engine::LogLevel::Warning, "larger than a request"); }));
  EXPECT_EQ(host.answeredCount(), 0u);
  EXPECT_TRUE(seeker.heard.empty());
}

// The constructor takes the bad address without complaint; StartDiscovery is what refuses it, with
// an error that quotes the address.
TEST(DiscoverySettingsCheck, ABroadcastAddressThatIsNotOneIsRefused) {
  TextDiscovery seeker(OwnDiscoverySettings({"not an address"}));
  auto started = seeker.StartDiscovery();
  EXPECT_FALSE(started);
  EXPECT_NE(started.Error().find("not an address"), std::string::npos);
}
