#pragma once
// A non-blocking IPv4 UDP socket that owns its descriptor: what the discovery sends and hears.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Result.h"
#include "engine/net/Endpoint.h"

namespace engine::net {

class UdpSocket {
 public:
  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&& other) noexcept;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  /// Binds every address on `port` (0: any free port). `shared` lets other listeners share the
  /// port; `broadcast` allows sending to broadcast addresses.
  static Result<UdpSocket> Open(std::uint16_t port, bool shared, bool broadcast);

  bool isOpen() const { return m_fd >= 0; }
  /// Sends one datagram; false (with the reason logged by the caller) when the system refuses.
  Result<void> SendTo(const Endpoint& to, std::span<const std::uint8_t> bytes);
  /// The next waiting datagram into `buffer`: its size and sender, or none when nothing waits.
  /// A datagram larger than the buffer is reported with a size above the buffer's.
  std::optional<std::pair<std::size_t, Endpoint>> Receive(std::span<std::uint8_t> buffer);

 private:
  explicit UdpSocket(int fd) : m_fd(fd) {}
  int m_fd = -1;
};

}  // namespace engine::net
