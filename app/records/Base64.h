#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Standard base64 (RFC 4648 alphabet, with padding), for byte arrays in JSON.
class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  /// Nothing when the text is not canonical base64 (wrong length, stray characters or padding,
  /// or padding bits that are not zero), so every accepted text means exactly one byte string.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};
