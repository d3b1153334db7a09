#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// The bytes of a 16-bit PCM WAV file holding mono samples at sampleRate (> 0). Samples are
/// -1 to 1; louder ones are clipped. Writing the bytes to a file is the caller's business.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav16(std::span<const float> mono, int sampleRate);

}  // namespace engine
