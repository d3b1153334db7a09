#pragma once

#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Ogg Vorbis reader (libvorbisfile over the bytes in memory), mono or stereo, decoded whole to 16-bit.
/// Output stops with an error at the clip limit, whatever the stream claims about its length.
class OggDecoder {
 public:
  static AudioClip::DecodeResult Decode(std::span<const std::byte> bytes, std::string name);
};

}  // namespace engine
