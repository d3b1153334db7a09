/*
 * Lets clients find servers by broadcast. The client socket sends a request to each target at an
 * interval and hears the answers; the server socket answers requests whose handshake matches.
 * WriteResponse supplies the body of an answer, and HandleResponse gets it on the other side. All
 * traffic happens inside Poll, which serves each socket only while it is open, so one object can
 * play both parts.
 */
#include "engine/net/NetworkDiscoveryBase.h"

#include <array>
#include <random>

#include "engine/core/Log.h"
#include "engine/net/BroadcastAddresses.h"
#include "engine/net/DiscoveryDatagram.h"

namespace engine::net {

namespace {

// Bounds one poll's work, so a flood of datagrams cannot hold up a frame.
constexpr int kMaxDatagramsPerPoll = 64;

std::int64_t DrawServerId() {
  std::random_device device;
  // Two draws make one 64-bit id, the first in its upper half.
  std::uint64_t high = device(), low = device();
  return std::int64_t((high << 32) | low);
}

}  // namespace

NetworkDiscoveryBase::NetworkDiscoveryBase(DiscoverySettings settings)
    : m_settings(std::move(settings)), m_serverId(DrawServerId()) {}

Result<void> NetworkDiscoveryBase::StartDiscovery() {
  m_targets.clear();
  if (m_settings.broadcastAddresses.empty()) {
    for (std::uint32_t address : InterfaceBroadcastAddresses()) m_targets.push_back({address, m_settings.port});
  } else {
    for (const auto& text : m_settings.broadcastAddresses) {
      auto address = Endpoint::ParseAddress(text);
      // One bad address fails the whole start, before the client socket is touched.
      if (!address) return Result<void>::Fail("not an IPv4 broadcast address: \"" + text + "\"");
      m_targets.push_back({*address, m_settings.port});
    }
  }
  if (m_targets.empty()) Log::Warning("Network discovery: no interface has a broadcast address; no requests go out.");
  // Port 0 lets the system pick a free port; answers still find it, because a server replies to
  // the sender of the request.
  auto socket = UdpSocket::Open(0, false, true);
  if (!socket) return Result<void>::Fail(socket.Error());
  m_client = std::move(*socket);
  // Below zero means due at once, so the next Poll sends a request whatever its clock reads.
  m_nextRequest = -1.0;
  return Result<void>::Ok();
}

Result<void> NetworkDiscoveryBase::AdvertiseServer() {
  // Shared, so two listeners of one machine (tests, a second instance) can both hear broadcasts.
  auto socket = UdpSocket::Open(m_settings.port, true, false);
  if (!socket) return Result<void>::Fail(socket.Error());
  m_server = std::move(*socket);
  return Result<void>::Ok();
}

void NetworkDiscoveryBase::StopDiscovery() {
  m_server = UdpSocket();
  m_client = UdpSocket();
}

void NetworkDiscoveryBase::Poll(double now) {
  if (m_server.isOpen()) Answer();
  if (m_client.isOpen()) {
    if (m_nextRequest < 0 || now >= m_nextRequest) {
      SendRequest();
      // Counted from now, not from the missed due time, so a long pause is followed by one request
      // and not a burst.
      m_nextRequest = now + m_settings.requestInterval;
    }
    Hear();
  }
}

void NetworkDiscoveryBase::SendRequest() {
  auto request = EncodeDiscoveryRequest(m_settings.handshake);
  for (const auto& target : m_targets)
    if (auto sent = m_client.SendTo(target, request); !sent) Log::Warning("Network discovery: " + sent.Error() + ".");
}

void NetworkDiscoveryBase::Answer() {
  // One byte larger than the largest valid datagram, so a longer one shows as too large instead of
  // being cut to a size that looks right.
  std::array<std::uint8_t, kDiscoveryRequestSize + 1> buffer{};
  for (int i = 0; i < kMaxDatagramsPerPoll; ++i) {
    auto datagram = m_server.Receive(buffer);
    if (!datagram) return;
    auto [size, from] = *datagram;
    if (size > kDiscoveryRequestSize || !IsDiscoveryRequest(std::span(buffer.data(), size), m_settings.handshake)) {
      ++m_dropped;
      continue;
    }
    NetWriter body;
    // False means the server chooses to stay silent; that does not count as a dropped datagram.
    if (!WriteResponse(body, from)) continue;
    auto response = EncodeDiscoveryResponse(m_settings.handshake, body.bytes());
    if (!response) {
      Log::Warning("Network discovery: the response is larger than a request; not sent.");
      continue;
    }
    if (auto sent = m_server.SendTo(from, *response); sent)
      ++m_answered;
    else
      Log::Warning("Network discovery: " + sent.Error() + ".");
  }
}

void NetworkDiscoveryBase::Hear() {
  std::array<std::uint8_t, kDiscoveryRequestSize + 1> buffer{};
  // The socket is tested each round because HandleResponse may call StopDiscovery, which replaces
  // it.
  for (int i = 0; i < kMaxDatagramsPerPoll && m_client.isOpen(); ++i) {
    auto datagram = m_client.Receive(buffer);
    if (!datagram) return;
    auto [size, from] = *datagram;
    auto body = size <= kDiscoveryRequestSize ? DiscoveryResponseBody(std::span(buffer.data(), size), m_settings.handshake)
                                              : std::nullopt;
    if (!body) {
      ++m_dropped;
      continue;
    }
    // The reader looks at data that lasts for this round, so HandleResponse must copy what it
    // wants to keep.
    NetReader reader(*body);
    HandleResponse(reader, from);
  }
}

}  // namespace engine::net
