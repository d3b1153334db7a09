// The game's discovery: its response body reads back and refuses broken bytes, and two components
// in one engine find each other over loopback broadcast through the engine's network system.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/setup/EngineSetup.h"
#include "network/CustomNetworkDiscovery.h"

using Game::Network::CustomDiscoveryResponse;
using Game::Network::CustomNetworkDiscovery;
using engine::net::NetReader;
using engine::net::NetWriter;

TEST(CustomDiscoveryResponse, TheBodyReadsBackWithoutAnEndpoint) {
  // The id needs more than 32 bits and is negative, so a narrowed or unsigned field would show.
  // The endpoint is filled in on purpose: finding it empty after the read proves that it does not
  // travel in the body.
  CustomDiscoveryResponse sent{.serverId = -1234567890123ll, .data = "KVX v0.1.0", .uri = "enet://phone:7777",
                               .EndPoint = engine::net::Endpoint{0x7F000001, 1}};
  NetWriter out;
  sent.Write(out);
  NetReader in(out.bytes());
  auto read = CustomDiscoveryResponse::Read(in);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read->serverId, sent.serverId);
  EXPECT_EQ(read->data, sent.data);
  EXPECT_EQ(read->uri, sent.uri);
  EXPECT_FALSE(read->EndPoint.has_value());
}

TEST(CustomDiscoveryResponse, BrokenBodiesAreRefused) {
  NetWriter good;
  CustomDiscoveryResponse{.serverId = 5, .data = "KVX", .uri = "enet://a:1"}.Write(good);
  const auto& bytes = good.bytes();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> body;
  };
  // The cut and the left-over case are derived from a good body, one byte short and one byte long,
  // so a reader has to use up the body exactly.
  const Case cases[] = {
      {"empty", {}},
      {"cut in the address", {bytes.begin(), bytes.end() - 1}},
      {"a byte left over", [&] { auto b = bytes; b.push_back(0); return b; }()},
      {"a string longer than any datagram", {10, 0xFF, 0x01, 'x'}},
  };
  for (const auto& c : cases) {
    NetReader in(c.body);
    EXPECT_FALSE(CustomDiscoveryResponse::Read(in)) << c.name;
  }
}

TEST(CustomNetworkDiscovery, TwoComponentsFindEachOtherOnLoopback) {
  engine::Engine engine;
  engine::EngineSetup setup;
  setup.network = true;
  engine::SetUpEngine(engine, std::move(setup));

  auto* host = engine::GameObject::Create("host")->AddComponent<CustomNetworkDiscovery>();
  auto* seeker = engine::GameObject::Create("seeker")->AddComponent<CustomNetworkDiscovery>();
  // A port and handshake of this run's own, so no other test on the machine answers.
  for (auto* d : {host, seeker}) {
    // Gives a port from 40000 to 59999, which fits in 16 bits; process id 12345 leads to 52352.
    d->settings().port = std::uint16_t(40000 + (getpid() + 7) % 20000);
    d->settings().handshake = 0x1000 + std::uint64_t(getpid());
    // The broadcast address of the loopback network, which keeps the search on this machine.
    d->settings().broadcastAddresses = {"127.255.255.255"};
  }
  host->broadcastData = "KVX v1.2.3";
  std::vector<CustomNetworkDiscovery::ReceivedBroadcastEventArgs> heard;
  std::vector<CustomDiscoveryResponse> found;
  // Both handlers are attached before the search starts, so no answer can arrive unheard. The
  // arguments are copied into the vector because the checks run after the event is over.
  seeker->receivedBroadcastEvent.Subscribe([&](engine::Object* sender, const auto& args) {
    EXPECT_EQ(sender, seeker);
    heard.push_back(args);
  });
  seeker->onServerFound.Subscribe([&](engine::Object*, const CustomDiscoveryResponse& r) { found.push_back(r); });

  EXPECT_FALSE(host->IsRunning());
  host->AdvertiseServer();
  seeker->StartDiscovery();
  EXPECT_TRUE(host->IsRunning());
  EXPECT_TRUE(seeker->IsRunning());
  // One frame drives both components, as they share the engine. The sleep gives the sockets real
  // time, since the frame's own step is a fixed number; 2000 rounds wait for at least two seconds
  // before giving up.
  for (int i = 0; i < 2000 && heard.empty(); ++i) {
    engine.Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0].address, "127.0.0.1");
  EXPECT_EQ(heard[0].data, "KVX v1.2.3");
  // More than one answer may have come in by now, so the two counts are compared with each other
  // and not with 1.
  ASSERT_EQ(found.size(), heard.size()) << "every response raises both events";
  // Builds a second response, so this also requires the host's id to stay the same from one
  // response to the next.
  EXPECT_EQ(found[0].serverId, host->BuildResponse().serverId);
  EXPECT_NE(found[0].uri.find("enet://"), std::string::npos);

  host->StopDiscovery();
  EXPECT_FALSE(host->IsRunning());
}
