/*
 * Converts between bytes and base64 text by packing three bytes into a 24-bit number and reading
 * it as four 6-bit values, or the reverse. Decoding is strict and returns nothing at the first
 * fault.
 */
#include "records/Base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The bytes 77, 97, 110 give 0x4D616E, which splits into 19, 22, 5, 46: "TWFu".
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    text += kAlphabet[v >> 18];
    text += kAlphabet[(v >> 12) & 63];
    text += kAlphabet[(v >> 6) & 63];
    text += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left, and the missing ones count as zero: 77 alone gives "TQ==".
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
    text += kAlphabet[v >> 18];
    text += kAlphabet[(v >> 12) & 63];
    text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    return std::nullopt;
  }
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') {
    // The text is not empty and its length is a multiple of four, so the second-last character
    // exists.
    padding = text[text.size() - 2] == '=' ? 2 : 1;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const bool isPadding = last && k >= 4 - padding;
      // An '=' counts as zero in the padding places alone; elsewhere Sextet returns -1 for it and
      // the text is refused.
      const int sextet = isPadding ? (c == '=' ? 0 : -1) : Sextet(c);
      if (sextet < 0) {
        return std::nullopt;
      }
      v = (v << 6) | static_cast<std::uint32_t>(sextet);
    }
    const std::size_t count = last ? 3 - padding : 3;
    // "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000, whose low 16 bits are not zero, so
    // it is refused though it would yield the same byte.
    if (last && (padding == 1 ? (v & 0xFF) != 0 : padding == 2 ? (v & 0xFFFF) != 0 : false)) {
      return std::nullopt;  // bits beyond the last byte must be zero
    }
    for (std::size_t k = 0; k < count; ++k) {
      bytes.push_back(static_cast<std::uint8_t>(v >> (16 - 8 * k)));
    }
  }
  return bytes;
}
