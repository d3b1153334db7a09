/*
 * Builds a mono 16-bit PCM WAV file in memory: a 44-byte header, then the float samples clipped
 * and scaled to integers.
 */
#include "engine/audio/WavEncoder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Writes the lowest byte first, as WAV requires: 0x1234 in 2 bytes becomes 34 12 (hex).
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}

// Byte by byte: GCC's range insert into the reserved block trips a false overflow warning.
void Tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav16(std::span<const float> mono, int sampleRate) {
  const auto rate = static_cast<std::uint32_t>(std::max(sampleRate, 1));
  const auto dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  Tag(out, "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 3 samples are 6 data bytes, so it is
  // 36 + 6 = 42.
  Put(out, 36 + dataBytes, 4);
  Tag(out, "WAVE");
  Tag(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, rate, 4);
  Put(out, rate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  Tag(out, "data");
  Put(out, dataBytes, 4);
  for (float s : mono) {
    // NaN and infinities become silence, since clamp would pass NaN on to lround.
    const float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    const auto v = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    Put(out, static_cast<std::uint16_t>(v), 2);
  }
  return out;
}

}  // namespace engine
