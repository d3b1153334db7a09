#pragma once

#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// RIFF/WAVE reader: PCM 8/16/24/32-bit and IEEE float 32/64-bit, plain or WAVE_FORMAT_EXTENSIBLE,
/// mono or stereo, converted to 16-bit. Sizes in the header are never trusted beyond the bytes given.
class WavDecoder {
 public:
  static AudioClip::DecodeResult Decode(std::span<const std::byte> bytes, std::string name);
};

}  // namespace engine
