/*
 * Wraps a non-blocking IPv4 UDP socket whose descriptor has one owner: moves hand it over and the
 * destructor closes it. Open creates, configures and binds the socket. SendTo and Receive then
 * pass one datagram per call, converting between Endpoint's host byte order and the network order
 * of sockaddr_in.
 */
#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace engine::net {

UdpSocket::~UdpSocket() {
  if (m_fd >= 0) close(m_fd);
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
  // Without this check a self-move would close the descriptor and keep its stale number.
  if (this != &other) {
    if (m_fd >= 0) close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

Result<UdpSocket> UdpSocket::Open(std::uint16_t port, bool shared, bool broadcast) {
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return Result<UdpSocket>::Fail(std::string("cannot open a UDP socket: ") + std::strerror(errno));
  // Owns the descriptor from here on, so every failing return below closes it.
  UdpSocket socket_(fd);
  int on = 1;
  // Must come before bind, which is where address reuse is decided.
  if (shared) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (broadcast && setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
    return Result<UdpSocket>::Fail(std::string("cannot allow broadcasts: ") + std::strerror(errno));
  // Every address: a socket bound to its unicast address never hears a broadcast.
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_addr.s_addr = htonl(INADDR_ANY);
  any.sin_port = htons(port);
  if (bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0)
    return Result<UdpSocket>::Fail("cannot bind UDP port " + std::to_string(port) + ": " + std::strerror(errno));
  return Result<UdpSocket>::Ok(std::move(socket_));
}

Result<void> UdpSocket::SendTo(const Endpoint& to, std::span<const std::uint8_t> bytes) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr.s_addr = htonl(to.address);
  target.sin_port = htons(to.port);
  ssize_t sent = sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
  if (sent != ssize_t(bytes.size()))
    return Result<void>::Fail("cannot send to " + to.AddressText() + ": " + std::strerror(errno));
  return Result<void>::Ok();
}

std::optional<std::pair<std::size_t, Endpoint>> UdpSocket::Receive(std::span<std::uint8_t> buffer) {
  sockaddr_in from{};
  socklen_t fromSize = sizeof from;
  // MSG_TRUNC gives the datagram's real size, so an oversized one is seen as such.
  ssize_t size = recvfrom(m_fd, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &fromSize);
  // An empty queue ends here too, as the socket never blocks; size 0 is a valid empty datagram.
  if (size < 0) return std::nullopt;
  // The size can exceed the buffer: 1500 bytes received into a 1200-byte buffer return 1500 with
  // 1200 stored, so compare before reading.
  return std::make_pair(std::size_t(size), Endpoint{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)});
}

}  // namespace engine::net
