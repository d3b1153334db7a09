#pragma once
// An IPv4 address and port, in host byte order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

struct Endpoint {
  std::uint32_t address = 0;
  std::uint16_t port = 0;

  /// Dotted decimal ("10.77.0.1").
  std::string AddressText() const;
  /// A dotted IPv4 address, or none when `text` is not one.
  static std::optional<std::uint32_t> ParseAddress(std::string_view text);
  bool operator==(const Endpoint&) const = default;
};

}  // namespace engine::net
