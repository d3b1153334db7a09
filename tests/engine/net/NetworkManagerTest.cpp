// A host and its joiners over loopback ENet: joining, objects, commands and calls, the owner
// checks, refusals with a reason, and the heartbeat that notices a silent link.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "NetTestLinks.h"
#include "engine/core/Log.h"
#include "engine/net/CallId.h"
#include "engine/net/NetWriter.h"

using namespace nettest;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The ids are built as constants from the call's signature text. Sender and receiver use the same
// constant, so the id inside a message picks the handler that was registered for it on the other
// side.
constexpr std::uint32_t kSetValue = CallId("CmdSetValue(int)");
constexpr std::uint32_t kShowValue = CallId("RpcShowValue(int)");
constexpr std::uint32_t kPrivate = CallId("TargetPrivate(int)");

// Packs the single int that the handlers in Relay unpack with ReadVarInt32. Writer and reader must
// agree on this encoding, because nothing in the bytes names the parameter's type.
Bytes IntParam(std::int32_t v) {
  NetWriter w;
  w.WriteVarInt(v);
  return w.Take();
}

// The game's pattern in small: a command sets a value on the host, which relays it to everyone.
struct Relay {
  // Each entry pairs the sender with the value, in the order the handler ran, so one comparison
  // checks both identity and ordering.
  std::vector<std::pair<ConnectionId, std::int32_t>> commands;  // on the host
  // One list for each side and kind of call, so a test can tell where a call ran as well as that
  // it ran.
  std::vector<std::int32_t> shownOnHost, shownOnJoiner, privateOnJoiner;

  // The handlers keep pointers to this Relay and to the host, so both must stay where they are for
  // as long as either manager may still dispatch a message. The private call is registered on the
  // joiner alone, since that is the only side the tests aim it at.
  void Register(NetworkManager& host, NetworkManager& joiner) {
    // A command from the joiner with value 7 is stored as (joiner's id, 7) and then sent back out
    // under the same object. The final true includes the object's owner, so the side that sent the
    // command sees its own value come back.
    host.RegisterCommand(kSetValue, "CmdSetValue", [this, &host](ConnectionId sender, std::uint32_t object, NetReader& in) {
      std::int32_t v = in.ReadVarInt32();
      commands.emplace_back(sender, v);
      (void)host.SendRpc(object, kShowValue, IntParam(v), Channel::Reliable, true);
    });
    // The host plays too, through its local client, so it needs a handler for the relayed call
    // just as the joiner does.
    host.RegisterRpc(kShowValue, "RpcShowValue", [this](std::uint32_t, NetReader& in) { shownOnHost.push_back(in.ReadVarInt32()); });
    joiner.RegisterRpc(kShowValue, "RpcShowValue", [this](std::uint32_t, NetReader& in) { shownOnJoiner.push_back(in.ReadVarInt32()); });
    joiner.RegisterTargetRpc(kPrivate, "TargetPrivate", [this](std::uint32_t, NetReader& in) { privateOnJoiner.push_back(in.ReadVarInt32()); });
  }
};

// Starts each test with a joined pair in which each side owns one object. Time only advances when
// a test pumps, so whatever a test sends stays pending until it pumps or polls.
struct Joined : ::testing::Test {
  Loopback net;
  // Points at the manager that net.AddJoiner returned, so it is usable only while net lives.
  NetworkManager* joiner = nullptr;
  std::uint32_t hostObject = 0, joinerObject = 0;
  Relay relay;

  // Registering the handlers comes before the first pump, so no call can arrive without one. A
  // fatal assertion in here keeps the test body from running with a null joiner or object ids of
  // 0.
  void SetUp() override {
    ASSERT_TRUE(net.host.StartHost());
    joiner = &net.AddJoiner();
    relay.Register(net.host, *joiner);
    // The count of 2 is the host's own local client plus the joiner. Both ends are checked because
    // one may finish the join earlier than the other.
    ASSERT_TRUE(net.PumpUntil([&] { return joiner->clientConnected() && net.host.connectionCount() == 2; }));
    auto a = net.host.SpawnObject(kLocalConnection);
    // Needs the id that the welcome gave the joiner, so it cannot move above the wait for the
    // connection.
    auto b = net.host.SpawnObject(joiner->localConnection());
    ASSERT_TRUE(a && b);
    hostObject = *a;
    joinerObject = *b;
    // Waits for the later of the two spawns. Tests go on to ask the joiner about hostObject as
    // well, which relies on the spawns arriving in the order they were made.
    ASSERT_TRUE(net.PumpUntil([&] { return joiner->OwnerOf(joinerObject).has_value(); }));
  }
};

}  // namespace

TEST_F(Joined, BothSidesAgreeOnConnectionsObjectsAndAuthority) {
  // kLocalConnection stands for the host's own client, so a joiner that carried it would pass for
  // the owner of the host's objects.
  EXPECT_NE(joiner->localConnection(), kLocalConnection);
  EXPECT_EQ(joiner->OwnerOf(hostObject), kLocalConnection);
  EXPECT_TRUE(joiner->HasAuthority(joinerObject));
  EXPECT_FALSE(joiner->HasAuthority(hostObject));
  EXPECT_TRUE(net.host.HasAuthority(hostObject));
  EXPECT_FALSE(net.host.HasAuthority(joinerObject));

  // Being connected does not make a joiner ready. The flag changes on the host only after the
  // joiner has sent its own message and that message has been pumped across.
  EXPECT_FALSE(net.host.IsReady(joiner->localConnection()));
  ASSERT_TRUE(joiner->SendReady());
  EXPECT_TRUE(net.PumpUntil([&] { return net.host.IsReady(joiner->localConnection()); }));
}

TEST_F(Joined, CommandsRunOnceInOrderAndCallsReachTheirTargets) {
  constexpr int kCount = 200;
  // All 200 commands are queued without a pump in between, so they travel as a burst and their
  // order is really put to the test.
  for (int i = 0; i < kCount; ++i) ASSERT_TRUE(joiner->SendCommand(joinerObject, kSetValue, IntParam(i)));
  ASSERT_TRUE(net.host.SendCommand(hostObject, kSetValue, IntParam(-1)));  // the host's local client
  // The joiner sees a value only after the host has run the command and relayed it, so 201 shown
  // values mean that the whole round trip is over for the 200 commands and the host's one.
  ASSERT_TRUE(net.PumpUntil([&] { return relay.shownOnJoiner.size() == kCount + 1; }));
  // Fatal on purpose: the checks below index into the list and would read past its end if a
  // command were absent.
  ASSERT_EQ(relay.commands.size(), std::size_t(kCount + 1));
  // The local client's command runs at once, so it comes first; the joiner's keep their order.
  EXPECT_EQ(relay.commands[0], std::make_pair(kLocalConnection, -1));
  // The host's own entry takes slot 0, which shifts the joiner's by one: value 0 sits at index 1
  // and value 199 at index 200.
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(relay.commands[i + 1], std::make_pair(joiner->localConnection(), i));
  EXPECT_EQ(relay.shownOnHost.size(), std::size_t(kCount + 1)) << "relayed to the owner too";

  // The receiver is named by connection and need not own the object: this call goes to the joiner
  // about an object that belongs to the host.
  ASSERT_TRUE(net.host.SendTargetRpc(joiner->localConnection(), hostObject, kPrivate, IntParam(42)));
  ASSERT_TRUE(net.PumpUntil([&] { return !relay.privateOnJoiner.empty(); }));
  EXPECT_EQ(relay.privateOnJoiner, std::vector<std::int32_t>{42});
}

TEST_F(Joined, RelayWithoutTheOwnerSkipsIt) {
  // With the last argument false the owner is left out. Value 5 concerns the joiner's object, so
  // only the host shows it; value 6 concerns the host's object, so only the joiner does. Using a
  // different value for each makes a call that went to the wrong side visible in the lists.
  ASSERT_TRUE(net.host.SendRpc(joinerObject, kShowValue, IntParam(5), Channel::Unreliable, false));
  ASSERT_TRUE(net.host.SendRpc(hostObject, kShowValue, IntParam(6), Channel::Reliable, false));
  ASSERT_TRUE(net.PumpUntil([&] { return !relay.shownOnJoiner.empty(); }));
  EXPECT_EQ(relay.shownOnJoiner, std::vector<std::int32_t>{6});
  EXPECT_EQ(relay.shownOnHost, std::vector<std::int32_t>{5});
}

TEST_F(Joined, TheJoinerRefusesToSendForObjectsItDoesNotOwn) {
  // These are the joiner's own checks, which answer false at the call, with no pumping needed. The
  // host repeats the ownership check for itself, as the raw peer test further down shows.
  EXPECT_FALSE(joiner->SendCommand(hostObject, kSetValue, IntParam(1)));
  // No object has this id, so the lookup of an owner finds nothing and the send is refused like
  // that of a foreign object.
  EXPECT_FALSE(joiner->SendCommand(999, kSetValue, IntParam(1)));
  // Owning the object is not enough here: calls to clients go out from the server side, which a
  // pure joiner does not run.
  EXPECT_FALSE(joiner->SendRpc(joinerObject, kShowValue, IntParam(1), Channel::Reliable, true)) << "no server runs there";
}

TEST_F(Joined, ALeavingJoinersObjectsAreDespawnedAndTheHostsStay) {
  std::vector<std::uint32_t> gone;
  // Subscribed before the joiner stops, because the despawns happen while the host handles the
  // disconnect.
  net.host.onObjectDespawned.Subscribe([&](engine::Object*, const ObjectEventArgs& a) { gone.push_back(a.objectId); });
  // A second object shows that the clean-up covers everything the connection owned, not just the
  // first match.
  auto second = net.host.SpawnObject(joiner->localConnection());
  ASSERT_TRUE(second);
  joiner->Stop();
  // Down to 1 means that only the host's local client is left.
  ASSERT_TRUE(net.PumpUntil([&] { return net.host.connectionCount() == 1; }));
  // The expected list also fixes the order, which is the order of spawning, and its exact length
  // proves that the host's object raised no event.
  EXPECT_EQ(gone, (std::vector<std::uint32_t>{joinerObject, *second}));
  EXPECT_FALSE(net.host.OwnerOf(joinerObject).has_value());
  EXPECT_FALSE(net.host.OwnerOf(*second).has_value());
  EXPECT_EQ(net.host.OwnerOf(hostObject), kLocalConnection);
}

TEST_F(Joined, AJoinerHearsOfADespawnedObject) {
  std::vector<ObjectEventArgs> gone;
  joiner->onObjectDespawned.Subscribe([&](engine::Object*, const ObjectEventArgs& a) { gone.push_back(a); });
  net.host.DespawnObject(hostObject);
  ASSERT_TRUE(net.PumpUntil([&] { return !gone.empty(); }));
  EXPECT_EQ(gone.front().objectId, hostObject);
  // The event still names the owner, although the object can no longer be looked up through
  // OwnerOf once it is gone.
  EXPECT_EQ(gone.front().owner, kLocalConnection);
  EXPECT_FALSE(joiner->OwnerOf(hostObject).has_value());
  EXPECT_TRUE(joiner->OwnerOf(joinerObject).has_value());
}

// Forged commands reach the host through a raw peer that skips the joiner's own checks.
TEST(NetworkAuthority, TheHostRefusesCommandsOfNonOwnersUnknownObjectsAndBeforeItsWelcome) {
  Loopback net;
  ASSERT_TRUE(net.host.StartHost());
  net.settings.maxRemoteConnections = 1;
  int runs = 0;
  net.host.RegisterCommand(kSetValue, "CmdSetValue", [&](ConnectionId, std::uint32_t, NetReader&) { ++runs; });
  auto hostObject = net.host.SpawnObject(kLocalConnection);
  ASSERT_TRUE(hostObject);

  RawPeer raw(net.host.serverPort(), net.settings.protocolVersion);
  // This waits for the ENet link alone. No Hello has been sent yet, which is the state the first
  // check needs.
  ASSERT_TRUE(PumpUntil([&] { net.host.Poll(0); raw.Service(); }, [&] { return raw.connected; }));
  LogCapture log;
  // The raw peer writes whatever ids it is given, so the host's checks are the only thing between
  // these commands and the handler.
  auto command = [&](std::uint32_t object, std::uint32_t call) {
    raw.Send({.kind = MessageKind::Command, .objectId = object, .callId = call, .payload = IntParam(1)});
  };
  // Before the welcome: the link is open, but the host has not said hello back.
  command(*hostObject, kSetValue);
  // A refused command leaves no other trace, so the warning is what tells the test that the
  // message has arrived and been turned down.
  ASSERT_TRUE(PumpUntil([&] { net.host.Poll(0); raw.Service(); }, [&] { return log.Count(LogLevel::Warning) >= 1; }));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "before the host's welcome"));

  // The handshake and protocol version must equal the host's, or it would refuse the peer instead
  // of welcoming it.
  raw.Send({.kind = MessageKind::Hello, .handshake = net.settings.handshake, .protocolVersion = net.settings.protocolVersion});
  ASSERT_TRUE(PumpUntil([&] { net.host.Poll(0); raw.Service(); }, [&] { return raw.Welcomed(); }));
  // The id is chosen by the host and is carried in the Welcome, so it has to be picked out of the
  // received messages before an object can be spawned for this peer.
  ConnectionId rawId = 0;
  for (const auto& m : raw.received)
    if (m.kind == MessageKind::Welcome) rawId = m.connectionId;
  auto own = net.host.SpawnObject(rawId);
  ASSERT_TRUE(own);

  struct Case {
    const char* name;
    std::uint32_t object;
    std::uint32_t call;
    const char* logged;
  };
  // Each row fails at a different check. The last one uses the peer's own object, so ownership
  // passes and only the call id is left to be refused.
  const Case refused[] = {
      {"the host's object", *hostObject, kSetValue, "does not own object"},
      {"an unknown object", 777, kSetValue, "unknown object 777"},
      {"an unknown call", *own, CallId("CmdNothing()"), "unknown command"},
  };
  for (const auto& c : refused) {
    // Without clearing, a warning left by the previous row would satisfy the wait before this
    // row's command had even arrived.
    log.Clear();
    command(c.object, c.call);
    ASSERT_TRUE(PumpUntil([&] { net.host.Poll(0); raw.Service(); }, [&] { return log.Count(LogLevel::Warning) >= 1; })) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.name;
  }
  EXPECT_EQ(runs, 0) << "no refused command changed anything";
  EXPECT_EQ(net.host.OwnerOf(*hostObject), kLocalConnection);

  // The counterpart to the refusals: same peer, same call, but an object it owns. It shows that
  // the zero above came from the checks and not from a handler that could never run.
  command(*own, kSetValue);
  ASSERT_TRUE(PumpUntil([&] { net.host.Poll(0); raw.Service(); }, [&] { return runs == 1; })) << "the owner's command runs";
}

TEST(NetworkMalformed, MalformedMessagesAreDroppedAndTheHostKeepsServing) {
  Loopback net;
  ASSERT_TRUE(net.host.StartHost());
  int runs = 0;
  net.host.RegisterCommand(kSetValue, "CmdSetValue", [&](ConnectionId, std::uint32_t, NetReader&) { ++runs; });
  RawPeer raw(net.host.serverPort(), net.settings.protocolVersion);
  auto pump = [&] { net.host.Poll(0); raw.Service(); };
  ASSERT_TRUE(PumpUntil(pump, [&] { return raw.connected; }));
  raw.Send({.kind = MessageKind::Hello, .handshake = net.settings.handshake, .protocolVersion = net.settings.protocolVersion});
  ASSERT_TRUE(PumpUntil(pump, [&] { return raw.Welcomed(); }));
  // Takes the Welcome to be the first message received, so its connectionId is this peer's id.
  auto object = net.host.SpawnObject(raw.received.front().connectionId);
  ASSERT_TRUE(object);

  // The first byte is the message kind. The rows cover an empty packet, messages cut short or
  // overlong, and kinds sent in the wrong direction.
  const Bytes malformed[] = {
      {},
      {0xFF},
      {7},                                    // a command with nothing after its kind
      {7, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // endless var-int
      {5, 1, 1},                              // a spawn, which only a host sends
      {2, 9},                                 // a welcome, likewise
      {8, 1, 0, 0, 0, 0},                     // a client call sent to the server
  };
  LogCapture log;
  for (const auto& bytes : malformed) {
    log.Clear();
    raw.Send(bytes);
    // Any log line counts, whatever its level, since the rows are turned down at different points.
    // Waiting for one per message also ensures that each was handled before the next is sent.
    ASSERT_TRUE(PumpUntil(pump, [&] { return log.lines().size() >= 1; })) << bytes.size();
  }
  EXPECT_EQ(runs, 0);
  // A command without parameters is valid here because this handler reads nothing from its reader.
  raw.Send({.kind = MessageKind::Command, .objectId = *object, .callId = kSetValue});
  EXPECT_TRUE(PumpUntil(pump, [&] { return runs == 1; }));
  EXPECT_EQ(net.host.connectionCount(), 2u) << "the link survived the garbage";
}

TEST(NetworkRefusal, JoinersAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    std::uint32_t protocolVersion;
    std::uint64_t handshake;
    bool hostFull;
    DisconnectReason expected;
  };
  const NetSettings base;
  // Each row differs from an acceptable joiner in one respect only, so the reason reported can
  // come from nothing else. Flipping the lowest bit with ^ 1 gives a different handshake whatever
  // the base value is.
  const Case cases[] = {
      {"a third phone", base.protocolVersion, base.handshake, true, DisconnectReason::ServerFull},
      {"another protocol version", base.protocolVersion + 1, base.handshake, false, DisconnectReason::ProtocolMismatch},
      {"another handshake", base.protocolVersion, base.handshake ^ 1, false, DisconnectReason::HandshakeMismatch},
  };
  for (const auto& c : cases) {
    Loopback net;
    ASSERT_TRUE(net.host.StartHost());
    if (c.hostFull) {
      // This joiner is let in first and takes the one remote place, leaving none for the joiner
      // under test.
      auto& first = net.AddJoiner();
      ASSERT_TRUE(net.PumpUntil([&] { return first.clientConnected(); })) << c.name;
    }
    // Copied from the loopback's settings so that everything but the two values under test matches
    // the host.
    NetSettings own = net.settings;
    own.protocolVersion = c.protocolVersion;
    own.handshake = c.handshake;
    auto& refused = net.AddJoiner(own);
    int ended = 0;
    refused.onClientDisconnect.Subscribe([&](engine::Object*, const ConnectionEventArgs&) { ++ended; });
    ASSERT_TRUE(net.PumpUntil([&] { return ended > 0; })) << c.name;
    EXPECT_EQ(refused.lastDisconnectReason(), c.expected) << c.name;
    EXPECT_FALSE(refused.clientConnected()) << c.name;
    // A refused joiner never stays in the count: a full host remains at 2, itself and the first
    // joiner, and an otherwise empty one at 1.
    EXPECT_EQ(net.host.connectionCount(), c.hostFull ? 2u : 1u) << c.name;
  }
}

// Both clocks run for 10 s: heartbeats keep the link up well past the time-out. Then one side stops
// talking (its clock stands, so no heartbeat leaves) and the other, polled alone, must count 3 s of
// silence as a live link and 6 s as a lost one.
struct SilentLink : Joined {
  // Runs 40 steps of 0.25 s, so the simulated clocks end at 10 s while the real waiting is about
  // 200 ms. Several pumps with a short sleep per step give the datagrams time to cross loopback
  // before the clocks jump again.
  void KeepAlive() {
    for (int step = 1; step <= 40; ++step) {
      net.hostTime = net.joinerTime = step * 0.25;
      for (int i = 0; i < 5; ++i) {
        net.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
};

TEST_F(SilentLink, TheJoinerNoticesASilentHost) {
  int ended = 0;
  joiner->onClientDisconnect.Subscribe([&](engine::Object*, const ConnectionEventArgs&) { ++ended; });
  KeepAlive();
  ASSERT_EQ(ended, 0);
  ASSERT_TRUE(joiner->clientConnected());
  // KeepAlive leaves the clock at 10, so the polls below happen at 13 and 16. Only the joiner is
  // polled, so the host neither reads nor sends in between.
  const double quietFrom = net.joinerTime;
  joiner->Poll(quietFrom + 3.0);
  EXPECT_TRUE(joiner->clientConnected());
  joiner->Poll(quietFrom + 6.0);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(joiner->lastDisconnectReason(), DisconnectReason::LinkLost);
  EXPECT_FALSE(joiner->HasAuthority(joinerObject)) << "objects go with the link";
}

TEST_F(SilentLink, TheHostNoticesASilentJoinerAndFreesTheSlot) {
  std::vector<DisconnectReason> ended;
  // Keeps the reasons rather than a count, so the comparison below proves both that one disconnect
  // was raised and why.
  net.host.onServerDisconnect.Subscribe([&](engine::Object*, const ConnectionEventArgs& a) { ended.push_back(a.reason); });
  KeepAlive();
  ASSERT_TRUE(ended.empty());
  // The mirror of the joiner's case: only the host's clock moves on, from 10 to 13 and then 16.
  const double quietFrom = net.hostTime;
  net.host.Poll(quietFrom + 3.0);
  EXPECT_EQ(net.host.connectionCount(), 2u);
  net.host.Poll(quietFrom + 6.0);
  EXPECT_EQ(ended, std::vector<DisconnectReason>{DisconnectReason::LinkLost});
  EXPECT_EQ(net.host.connectionCount(), 1u);
  // The joiner is told why at once.
  EXPECT_TRUE(nettest::PumpUntil([&] { joiner->Poll(net.joinerTime); }, [&] { return !joiner->clientActive(); }));
  // The joiner was polled at its unchanged time of 10 s, so its own time-out cannot have ended the
  // link; the reason was sent by the host.
  EXPECT_EQ(joiner->lastDisconnectReason(), DisconnectReason::LinkLost);
}

// A joiner sending a reliable message every frame (its car data, say) whose tries are all lost:
// the messages held up behind the lost one reach the host's game no sooner than it does, so the
// heartbeat must not count them as traffic, or the host hears nothing and drops a live link.
TEST_F(SilentLink, HeldUpReliableMessagesDoNotSilenceTheHeartbeat) {
  // Returning false drops the datagram before the host handles it. Datagrams without a reliable
  // command still pass, and that is how the heartbeats get through.
  net.host.SetReceiveFilter([](std::span<const std::uint8_t> datagram) { return !CarriesReliableCommand(datagram); });
  std::vector<DisconnectReason> ended;
  net.host.onServerDisconnect.Subscribe([&](engine::Object*, const ConnectionEventArgs& a) { ended.push_back(a.reason); });
  for (int step = 1; step <= 40; ++step) {  // 10 s on both clocks, well past the link time-out
    // Succeeds although nothing gets across, because the call only queues the message. The values
    // 1 to 40 identify the commands when they finally arrive.
    ASSERT_TRUE(joiner->SendCommand(joinerObject, kSetValue, IntParam(step)));
    net.hostTime = net.joinerTime = step * 0.25;
    for (int i = 0; i < 5; ++i) {
      net.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(net.host.connectionCount(), 2u);
  EXPECT_TRUE(relay.commands.empty()) << "every try of the first command was lost, the rest wait behind it";
  // An empty filter lets every datagram through again.
  net.host.SetReceiveFilter({});
  ASSERT_TRUE(net.PumpUntil([&] { return relay.commands.size() == 40; })) << "all of them arrive when the tries do";
  for (int i = 0; i < 40; ++i) EXPECT_EQ(relay.commands[std::size_t(i)].second, i + 1) << "once each, in order";
}

// A lossy Wi-Fi can lose every try of a reliable message for seconds while the heartbeats get
// through. ENet's own doubling would leave seconds between its late tries (and its six-tries rule
// ended such links): the link must stay up, the message be tried again at least every
// reliableRetryMaxMs, and arrive once its tries get through again.
TEST_F(Joined, AReliableMessageWhoseTriesAreLostForSecondsIsTriedBrisklyAndArrives) {
  using Clock = std::chrono::steady_clock;
  // Retries are timed by the real clock and not by the simulated ones, so this test has to measure
  // and wait in real time.
  const auto start = Clock::now();
  bool lossy = true;
  std::vector<double> lostTries;  // seconds since the start
  // Sits on the receiving side, so each dropped datagram is one try that the host really sent, and
  // its time is noted. The lossy flag is captured by reference, so clearing it later opens the
  // link without replacing the filter.
  joiner->SetReceiveFilter([&](std::span<const std::uint8_t> datagram) {
    if (!lossy || !CarriesReliableCommand(datagram)) return true;
    lostTries.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    return false;
  });
  std::vector<std::uint32_t> spawnedOnJoiner;
  joiner->onObjectSpawned.Subscribe([&](engine::Object*, const ObjectEventArgs& a) { spawnedOnJoiner.push_back(a.objectId); });
  // The spawn message is the reliable message under test.
  auto spawned = net.host.SpawnObject(kLocalConnection);
  ASSERT_TRUE(spawned);

  constexpr double kLossSeconds = 3.0;
  net.PumpFor(kLossSeconds);
  EXPECT_TRUE(joiner->clientConnected());
  EXPECT_EQ(net.host.connectionCount(), 2u);
  EXPECT_TRUE(spawnedOnJoiner.empty()) << "every try of the spawn was lost";
  const double cap = net.settings.reliableRetryMaxMs / 1000.0;
  // Counts only tries after the 2 s mark, where a delay that kept doubling would have grown long.
  const auto lastSecond = std::count_if(lostTries.begin(), lostTries.end(), [&](double t) { return t > kLossSeconds - 1.0; });
  // One second holds at least 1 / cap tries: a cap of 250 ms, for instance, would ask for 4.
  EXPECT_GE(lastSecond, static_cast<long>(1.0 / cap)) << "tries at most " << cap << " s apart, even after " << lostTries.size() << " lost";

  lossy = false;
  // One cap is the longest wait until the next try, and the second leaves time for it to cross and
  // be handled.
  net.PumpFor(2 * cap);
  EXPECT_EQ(spawnedOnJoiner, std::vector<std::uint32_t>{*spawned}) << "arrives once, at the next try";
  EXPECT_TRUE(joiner->clientConnected());
}

TEST(NetworkJoin, AJoinerSendsNothingBeforeTheWelcomeAndGivesUpOnAVanishedHost) {
  // A port where nothing listens: the host was discovered, then went away.
  std::uint16_t port = 0;
  {
    // Starting a real host and letting it go out of scope yields a port number that was valid a
    // moment ago and has no listener now.
    Loopback gone;
    ASSERT_TRUE(gone.host.StartHost());
    port = gone.host.serverPort();
  }
  NetSettings s;
  s.port = port;
  NetworkManager joiner(s);
  // Succeeds even with nobody there, since it only begins the attempt. The failure shows later,
  // through polling.
  ASSERT_TRUE(joiner.StartClient("127.0.0.1"));
  std::vector<DisconnectReason> ended;
  joiner.onClientDisconnect.Subscribe([&](engine::Object*, const ConnectionEventArgs& a) { ended.push_back(a.reason); });
  joiner.Poll(0.0);
  // Both sends are turned down because no welcome has come, so the caller learns at once that
  // nothing was queued.
  EXPECT_FALSE(joiner.SendReady());
  EXPECT_FALSE(joiner.SendCommand(1, kSetValue, IntParam(1)));
  // Time is passed in as an argument, so half a second either side of the limit can be checked
  // without waiting for it.
  joiner.Poll(s.linkTimeout - 0.5);
  EXPECT_TRUE(ended.empty());
  joiner.Poll(s.linkTimeout + 0.5);  // under 5 s with the default settings
  // The reason differs from LinkLost, which is for a link that had been up.
  EXPECT_EQ(ended, std::vector<DisconnectReason>{DisconnectReason::Unreachable});
  EXPECT_FALSE(joiner.clientActive());
}

TEST(NetworkMalformed, AMessageOverTheCapIsNeverDeliveredAndTheRealJoinerIsStillServed) {
  NetSettings s;
  // Room for two, because the real joiner and the raw peer are connected together.
  s.maxRemoteConnections = 2;
  Loopback net(s);
  ASSERT_TRUE(net.host.StartHost());
  std::vector<ConnectionId> ran;
  // Records who sent each command, so the test can tell the joiner's from the raw peer's.
  net.host.RegisterCommand(kSetValue, "CmdSetValue", [&](ConnectionId sender, std::uint32_t, NetReader&) { ran.push_back(sender); });
  auto& joiner = net.AddJoiner();
  RawPeer raw(net.host.serverPort(), net.settings.protocolVersion);
  auto pump = [&] { net.Pump(); raw.Service(); };
  ASSERT_TRUE(PumpUntil(pump, [&] { return raw.connected && joiner.clientConnected(); }));
  raw.Send({.kind = MessageKind::Hello, .handshake = net.settings.handshake, .protocolVersion = net.settings.protocolVersion});
  ASSERT_TRUE(PumpUntil(pump, [&] { return raw.Welcomed(); }));
  auto rawObject = net.host.SpawnObject(raw.received.front().connectionId);
  auto joinerObject = net.host.SpawnObject(joiner.localConnection());
  ASSERT_TRUE(rawObject && joinerObject);
  // The joiner must have heard of its object first, or its own ownership check would refuse the
  // sends below for the wrong reason.
  ASSERT_TRUE(PumpUntil(pump, [&] { return joiner.HasAuthority(*joinerObject); }));

  // The payload alone is already 1024 bytes over the limit, before any header is added.
  const Bytes huge(s.maxMessageSize + 1024, 0xAB);
  EXPECT_FALSE(joiner.SendCommand(*joinerObject, kSetValue, huge)) << "our own side refuses it first";
  // The raw peer has no size check in its way and targets its own object, so the size is the only
  // reason for the command not to run.
  raw.Send({.kind = MessageKind::Command, .objectId = *rawObject, .callId = kSetValue, .payload = huge});
  ASSERT_TRUE(joiner.SendCommand(*joinerObject, kSetValue, IntParam(1)));
  ASSERT_TRUE(PumpUntil(pump, [&] { return !ran.empty(); }));
  // Time enough for its fragments to cross loopback many times over.
  EXPECT_FALSE(PumpUntil(pump, [&] { return ran.size() > 1; }, 300));
  // Exactly one run, and it belongs to the joiner, although its command was sent after the huge
  // one.
  EXPECT_EQ(ran, std::vector<ConnectionId>{joiner.localConnection()});
}
