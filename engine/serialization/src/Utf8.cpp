/*
 * Checks and repairs UTF-8 text. Both public functions walk from the front and advance by the
 * length ValidSequenceLength reports; on a length of 0, IsValidUtf8 gives up, while SanitizeUtf8
 * writes a replacement and looks for the next place to resume.
 */
#include "Utf8.h"

#include <cstddef>
#include <cstdint>

namespace engine::nrbf {
namespace {

/// Length of the valid sequence starting at text[i], or 0 when it is not valid.
std::size_t ValidSequenceLength(std::string_view text, std::size_t i) noexcept {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[i + k]); };
  // The bounds test comes first, so a sequence cut off by the end of the text fails without
  // reading past it.
  const auto continuation = [&](std::size_t k) { return i + k < text.size() && (byte(k) & 0xC0) == 0x80; };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) {
    return 1;
  }
  // C0 and C1 could only start overlong forms, so they fall through to the final 0, as stray
  // continuation bytes do.
  if (lead >= 0xC2 && lead <= 0xDF) {
    return continuation(1) ? 2 : 0;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) {
      return 0;
    }
    const std::uint8_t second = byte(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) {
      return 0;  // overlong, or a surrogate
    }
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) {
      return 0;
    }
    const std::uint8_t second = byte(1);
    if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
      return 0;  // overlong, or above U+10FFFF
    }
    return 4;
  }
  return 0;
}

}  // namespace

bool IsValidUtf8(std::string_view text) noexcept {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<std::uint8_t>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = ValidSequenceLength(text, i);
    if (length == 0) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = ValidSequenceLength(text, i);
    if (length == 0) {
      // For the bytes E2 82 41, E2 becomes U+FFFD, 82 is skipped below, and 41 is kept as the next
      // character.
      out += "\xEF\xBF\xBD";
      ++i;
      // Skip the continuation bytes of the broken sequence so it yields one replacement.
      while (i < text.size() && (static_cast<std::uint8_t>(text[i]) & 0xC0) == 0x80) {
        ++i;
      }
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace engine::nrbf
