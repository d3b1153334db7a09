#pragma once
// The game's local-network discovery: as a host it answers every request of the game's handshake
// with its server id, `broadcastData` and its transport's address; while discovering it raises
// `receivedBroadcastEvent` (then `onServerFound`) for every response, on the main thread, through
// the engine's network system that polls it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/NetworkDiscoveryBase.h"
#include "network/CustomDiscoveryResponse.h"

namespace Game::Network {

class CustomNetworkDiscovery : public engine::Component {
 public:
  struct ReceivedBroadcastEventArgs {
    ReceivedBroadcastEventArgs(std::string address_, std::string data_, std::uint16_t port_ = 0)
        : address(std::move(address_)), data(std::move(data_)), port(port_) {}
    std::string address;
    std::string data;
    /// The port of the host's transport, from the response's address; 0 when it names none.
    std::uint16_t port;
  };

  /// Settings every discovery made from now on starts with in place of the defaults (the
  /// command line's choice: a test's broadcast address and port); none: the defaults.
  static void UseSettingsNext(std::optional<engine::net::DiscoverySettings> settings);

  /// The port in an address of the form "scheme://host:port"; 0 when there is none.
  static std::uint16_t PortOf(std::string_view uri);

  CustomNetworkDiscovery();
  ~CustomNetworkDiscovery() override;

  engine::Event<ReceivedBroadcastEventArgs> receivedBroadcastEvent;
  /// The inherited server-found event: a copy of every response heard.
  engine::Event<CustomDiscoveryResponse> onServerFound;
  std::string broadcastData = "KVX";

  /// Port, handshake, interval and broadcast addresses; change before starting.
  engine::net::DiscoverySettings& settings();
  bool IsRunning() const { return m_running; }

  /// Broadcasts a request every interval and hears responses. Failures are logged.
  void StartDiscovery();
  /// Ends both sides.
  void StopDiscovery();
  /// Answers requests on the listen port.
  void AdvertiseServer();

  /// The response a host sends (the requester's endpoint is not used).
  CustomDiscoveryResponse BuildResponse() const;
  /// What a heard response turns into: the two events.
  void OnResponse(const CustomDiscoveryResponse& response, const std::optional<engine::net::Endpoint>& sender);

  void OnDestroy() override;

 private:
  class Socket;
  void Attach();

  std::unique_ptr<Socket> m_socket;
  bool m_running = false;
  bool m_attached = false;
};

}  // namespace Game::Network
