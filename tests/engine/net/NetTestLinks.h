#pragma once
// Loopback links for the network tests: a host and a joiner in one process, polled in turn with
// clocks the test moves, a raw ENet peer that sends whatever bytes a test gives it, so forged
// and malformed messages reach the host exactly as a broken joiner would send them, and what a
// lossy link's filter needs to know of an ENet datagram.

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "engine/net/NetMessage.h"
#include "engine/net/NetworkManager.h"

namespace nettest {

using namespace engine::net;
using Bytes = std::vector<std::uint8_t>;

/// Calls `pump` until `done`, at most `cap` times with a millisecond between: loopback traffic
/// arrives within a few polls, and the cap keeps a broken link from hanging the test.
inline bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done, int cap = 3000) {
  for (int i = 0; i < cap; ++i) {
    pump();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

/// A host on a free loopback port and joiners of it, each with its own clock.
struct Loopback {
  NetSettings settings;
  NetworkManager host;
  std::vector<std::unique_ptr<NetworkManager>> joiners;
  double hostTime = 0.0;
  double joinerTime = 0.0;

  explicit Loopback(NetSettings base = {}) : settings(WithFreePort(base)), host(settings) {}

  static NetSettings WithFreePort(NetSettings s) {
    s.port = 0;
    return s;
  }

  /// A joiner of the host, not yet polled; its settings are the host's unless given.
  NetworkManager& AddJoiner(std::optional<NetSettings> own = std::nullopt) {
    NetSettings s = own.value_or(settings);
    s.port = host.serverPort();
    joiners.push_back(std::make_unique<NetworkManager>(s));
    EXPECT_TRUE(joiners.back()->StartClient("127.0.0.1"));
    return *joiners.back();
  }
  void Pump() {
    host.Poll(hostTime);
    for (auto& j : joiners) j->Poll(joinerTime);
  }
  bool PumpUntil(const std::function<bool()>& done) { return nettest::PumpUntil([this] { Pump(); }, done); }
  /// Pumps for `seconds` of real time with both clocks following it, for what ENet times itself.
  void PumpFor(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double from = std::max(hostTime, joinerTime);
    for (double t = 0.0; t < seconds; t = std::chrono::duration<double>(Clock::now() - start).count()) {
      hostTime = joinerTime = from + t;
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

/// A lossy link's receive filter: drops `percent` of the datagrams, drawn from its own seed.
struct RandomLoss {
  int percent = 20;
  std::shared_ptr<std::mt19937> draw;
  RandomLoss(int percent, std::uint32_t seed) : percent(percent), draw(std::make_shared<std::mt19937>(seed)) {}
  bool operator()(std::span<const std::uint8_t>) const { return int((*draw)() % 100) >= percent; }
};

/// A short run's count, or the soak's when DR_SOAK is set (`make soak`).
inline int SoakOr(int quick, int soak) { return std::getenv("DR_SOAK") ? soak : quick; }

/// Calls `pump` until `done`, for at most `seconds` of real time.
inline bool PumpFor(const std::function<void()>& pump, const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    pump();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

/// Whether an ENet datagram carries a command that ENet resends until acknowledged (our
/// reliable messages, ENet's pings and its connection commands); a cut datagram carries none.
inline bool CarriesReliableCommand(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < 2) return false;
  const unsigned peerWord = unsigned(datagram[0]) << 8 | datagram[1];
  std::size_t at = (peerWord & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
  while (at + sizeof(ENetProtocolCommandHeader) <= datagram.size()) {
    const std::uint8_t command = datagram[at];
    const std::size_t size = enet_protocol_command_size(command);
    if (size == 0 || at + size > datagram.size()) return false;
    if (command & ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE) return true;
    std::size_t data = 0;  // the payload that follows a send command
    switch (command & ENET_PROTOCOL_COMMAND_MASK) {
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
      case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
      case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
        data = std::size_t(datagram[at + 6]) << 8 | datagram[at + 7];
        break;
      default:
        break;
    }
    at += size + data;
  }
  return false;
}

/// An ENet peer that speaks no protocol of its own: it sends the bytes it is given.
class RawPeer {
 public:
  RawPeer(std::uint16_t port, std::uint32_t connectData) {
    enet_initialize();
    m_host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    m_peer = enet_host_connect(m_host, &address, kChannelCount, connectData);
  }
  ~RawPeer() {
    enet_peer_reset(m_peer);
    enet_host_destroy(m_host);
    enet_deinitialize();
  }
  void Service() {
    ENetEvent event;
    while (enet_host_service(m_host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        disconnected = true;
        reason = event.data;
      }
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        if (auto m = DecodeMessage({event.packet->data, event.packet->dataLength})) received.push_back(*m);
        enet_packet_destroy(event.packet);
      }
    }
  }
  void Send(const Bytes& bytes, Channel channel = Channel::Reliable) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(m_peer, std::uint8_t(channel), p) < 0) enet_packet_destroy(p);
    enet_host_flush(m_host);
  }
  void Send(const NetMessage& m) { Send(EncodeMessage(m)); }
  bool Welcomed() const {
    for (const auto& m : received)
      if (m.kind == MessageKind::Welcome) return true;
    return false;
  }

  bool connected = false;
  bool disconnected = false;
  std::uint32_t reason = 0;
  std::vector<NetMessage> received;

 private:
  ENetHost* m_host = nullptr;
  ENetPeer* m_peer = nullptr;
};

}  // namespace nettest
