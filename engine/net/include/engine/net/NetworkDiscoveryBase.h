#pragma once
// The generic local-network discovery: a host listens on a UDP port and answers each valid request
// with the response its subclass writes; a discovering phone broadcasts a request every interval to
// each interface's directed broadcast address (or the addresses set for tests) and hands every
// valid response, with its sender, to its subclass. Foreign and malformed datagrams are dropped
// unread and unanswered. Poll, on the main thread, does all of it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/net/Endpoint.h"
#include "engine/net/NetReader.h"
#include "engine/net/NetWriter.h"
#include "engine/net/UdpSocket.h"

namespace engine::net {

struct DiscoverySettings {
  std::uint16_t port = 47777;
  /// The game's own number; the same on every phone.
  std::uint64_t handshake = 0x4B56'5844'4953'4331ull;
  /// Seconds between two requests while discovering.
  double requestInterval = 3.0;
  /// Where requests go, dotted IPv4; empty: every interface's directed broadcast address.
  std::vector<std::string> broadcastAddresses;
};

class NetworkDiscoveryBase {
 public:
  explicit NetworkDiscoveryBase(DiscoverySettings settings = {});
  virtual ~NetworkDiscoveryBase() = default;
  NetworkDiscoveryBase(const NetworkDiscoveryBase&) = delete;
  NetworkDiscoveryBase& operator=(const NetworkDiscoveryBase&) = delete;

  DiscoverySettings& settings() { return m_settings; }
  /// The random number this component answers with (drawn once, at construction).
  std::int64_t serverId() const { return m_serverId; }

  /// Starts sending requests (the first at the next poll) and hearing responses.
  Result<void> StartDiscovery();
  /// Starts answering requests on the listen port, on every address.
  Result<void> AdvertiseServer();
  /// Ends both sides.
  void StopDiscovery();
  bool discovering() const { return m_client.isOpen(); }
  bool advertising() const { return m_server.isOpen(); }

  /// Answers waiting requests, sends a due request and delivers waiting responses; `now` in seconds.
  void Poll(double now);

  /// How many datagrams were dropped as foreign or malformed (requests and responses).
  std::size_t droppedCount() const { return m_dropped; }
  std::size_t answeredCount() const { return m_answered; }

 protected:
  /// Writes the response body for a request from `requester`; false sends nothing.
  virtual bool WriteResponse(NetWriter& body, const Endpoint& requester) = 0;
  /// Reads one response body that came from `sender`.
  virtual void HandleResponse(NetReader& body, const Endpoint& sender) = 0;

 private:
  void Answer();
  void Hear();
  void SendRequest();

  DiscoverySettings m_settings;
  std::int64_t m_serverId = 0;
  UdpSocket m_server;
  UdpSocket m_client;
  std::vector<Endpoint> m_targets;
  double m_nextRequest = -1.0;  // below 0: at the next poll
  std::size_t m_dropped = 0;
  std::size_t m_answered = 0;
};

}  // namespace engine::net
