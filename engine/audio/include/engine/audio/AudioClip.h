#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Decoded sound: interleaved signed 16-bit PCM, mono or stereo. Immutable once built and shared
/// between the resources cache, sources and the device. Resources::Load<AudioClip>("Sounds/horn") reads
/// assets/Sounds/horn.wav or .ogg once RegisterAudioTypes has run.
class AudioClip : public Object {
 public:
  /// Outcome of a decode: a clip, or none and a one-line reason naming what was wrong.
  struct DecodeResult {
    std::shared_ptr<AudioClip> clip;
    std::string error;
  };

  /// Longest clip a decoder accepts, in frames (samples per channel). Clips are short sounds and
  /// small loops; the cap keeps a hostile header or a highly compressible stream from allocating
  /// without bound.
  static constexpr std::size_t kMaxFrames = std::size_t{48000} * 300;

  /// Builds a clip from samples already decoded. channels is 1 or 2, sampleRate > 0 and
  /// samples.size() a multiple of channels; anything else gives an empty clip of one channel.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

  /// Decodes WAV (PCM 8/16/24/32-bit, float 32/64) or Ogg Vorbis, told apart by their signatures.
  [[nodiscard]] static DecodeResult Decode(std::span<const std::byte> bytes, std::string name);
  [[nodiscard]] static DecodeResult DecodeWav(std::span<const std::byte> bytes, std::string name);
  [[nodiscard]] static DecodeResult DecodeOgg(std::span<const std::byte> bytes, std::string name);

  int channels() const { return m_channels; }
  int frequency() const { return m_sampleRate; }
  /// Frames (samples per channel).
  std::size_t samples() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
  /// Duration in seconds.
  float length() const;
  const std::vector<std::int16_t>& data() const { return m_samples; }
  /// Unique per clip for the whole run, so a device can key its buffers without holding the clip.
  std::uint64_t id() const { return instanceId(); }

 private:
  int m_channels = 1;
  int m_sampleRate = 44100;
  std::vector<std::int16_t> m_samples;
};

}  // namespace engine
