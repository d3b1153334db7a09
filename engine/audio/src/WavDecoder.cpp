/*
 * Turns RIFF/WAVE bytes in memory into a 16-bit AudioClip. Decode checks the 12-byte header and
 * walks the chunks: ParseFormat validates a format chunk, and the first data chunk ends the walk,
 * its samples either copied as they are or passed one by one through ConvertSample. Fields are
 * assembled byte by byte, so neither alignment nor the host's byte order matters. A failure
 * returns a null clip and a text that names it.
 */
#include "WavDecoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 768000;

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t bitsPerSample = 0;
};

// Little-endian: the bytes 34 12 (hex) give 0x1234.
std::uint16_t ReadU16(const std::byte* p) {
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(p[0]) | (std::to_integer<unsigned>(p[1]) << 8));
}

std::uint32_t ReadU32(const std::byte* p) {
  return static_cast<std::uint32_t>(ReadU16(p)) | (static_cast<std::uint32_t>(ReadU16(p + 2)) << 16);
}

bool IsTag(const std::byte* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

std::int16_t FromFloat(double v) {
  // std::clamp lets NaN through, and lround has no defined result for it.
  if (!(v == v)) {  // NaN
    return 0;
  }
  v = std::clamp(v, -1.0, 1.0);
  // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and 0.5 gives
  // 16383.5, rounded to 16384.
  return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

// One sample of `bits` bits at p, little-endian, as 16-bit.
std::int16_t ConvertSample(const std::byte* p, std::uint16_t tag, std::uint16_t bits) {
  if (tag == kFormatFloat) {
    if (bits == 32) {
      const std::uint32_t raw = ReadU32(p);
      // The bits are copied with memcpy because reading an integer through a float pointer would
      // break the aliasing rules.
      float f;
      std::memcpy(&f, &raw, sizeof f);
      return FromFloat(f);
    }
    const std::uint64_t raw = ReadU32(p) | (static_cast<std::uint64_t>(ReadU32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &raw, sizeof d);
    return FromFloat(d);
  }
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      return static_cast<std::int16_t>((std::to_integer<int>(p[0]) - 128) * 256);
    case 16:
      return static_cast<std::int16_t>(ReadU16(p));
    case 24:
      // Keeps the upper two of the three bytes and cuts off the lowest without rounding: 56 34 12
      // (hex) gives 0x1234. The 32-bit case skips two bytes in the same way.
      return static_cast<std::int16_t>(ReadU16(p + 1));
    default:  // 32
      return static_cast<std::int16_t>(ReadU16(p + 2));
  }
}

// Reads the fmt chunk; returns an error text, empty on success.
std::string ParseFormat(const std::byte* p, std::uint32_t size, Format& f) {
  if (size < 16) {
    return "its format chunk is too short";
  }
  // The byte rate and block alignment at offsets 8 to 13 are not read; Decode works out the frame
  // size from channels and bits.
  f.tag = ReadU16(p);
  f.channels = ReadU16(p + 2);
  f.sampleRate = ReadU32(p + 4);
  f.bitsPerSample = ReadU16(p + 14);
  if (f.tag == kFormatExtensible) {
    if (size < 40) {
      return "its extensible format chunk is too short";
    }
    f.tag = ReadU16(p + 24);  // the sub-format GUID starts with the plain format tag
  }
  if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
    return "format " + std::to_string(f.tag) + " is not PCM or float";
  }
  if (f.channels != 1 && f.channels != 2) {
    return std::to_string(f.channels) + " channels are not supported (mono or stereo only)";
  }
  if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate) {
    return "sample rate " + std::to_string(f.sampleRate) + " is out of range";
  }
  const bool pcmBits = f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32;
  const bool floatBits = f.bitsPerSample == 32 || f.bitsPerSample == 64;
  // ConvertSample depends on this check: it takes a float that is not 32-bit as 64-bit, and an
  // integer of no listed width as 32-bit.
  if ((f.tag == kFormatPcm && !pcmBits) || (f.tag == kFormatFloat && !floatBits)) {
    return std::to_string(f.bitsPerSample) + "-bit samples are not supported";
  }
  return {};
}

}  // namespace

AudioClip::DecodeResult WavDecoder::Decode(std::span<const std::byte> bytes, std::string name) {
  auto fail = [&name](const std::string& why) {
    return AudioClip::DecodeResult{nullptr, "WAV clip \"" + name + "\": " + why};
  };
  if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE")) {
    return fail("not a RIFF/WAVE file");
  }
  std::optional<Format> format;
  std::size_t pos = 12;
  // Needs room for a whole chunk header, which also keeps the subtraction for available from
  // wrapping.
  while (pos + 8 <= bytes.size()) {
    const std::byte* chunk = bytes.data() + pos;
    const std::size_t available = bytes.size() - pos - 8;
    // A size past the end (a truncated file, or a streaming writer's 0xFFFFFFFF) is cut to what is there.
    const std::size_t size = std::min<std::size_t>(ReadU32(chunk + 4), available);
    const std::byte* body = chunk + 8;
    if (IsTag(chunk, "fmt ")) {
      Format f;
      if (std::string error = ParseFormat(body, static_cast<std::uint32_t>(size), f); !error.empty()) {
        return fail(error);
      }
      // If several format chunks come before the data, the last one counts.
      format = f;
    } else if (IsTag(chunk, "data")) {
      if (!format) {
        return fail("its data chunk comes before any format chunk");
      }
      const std::size_t sampleBytes = format->bitsPerSample / 8u;
      const std::size_t frameBytes = sampleBytes * format->channels;
      // ParseFormat has ruled out zero channels and zero bits, so the divisor is at least 1. A
      // partial last frame is dropped: 10 bytes of 16-bit stereo make 10 / 4 = 2 frames.
      const std::size_t frames = size / frameBytes;
      if (frames == 0) {
        return fail("it holds no samples");
      }
      // Checked before the vector is allocated, so an overlong clip costs no memory.
      if (frames > AudioClip::kMaxFrames) {
        return fail("it is longer than the clip limit of " + std::to_string(AudioClip::kMaxFrames) + " frames");
      }
      std::vector<std::int16_t> samples(frames * format->channels);
      if (format->tag == kFormatPcm && format->bitsPerSample == 16 && std::endian::native == std::endian::little) {
        std::memcpy(samples.data(), body, samples.size() * sizeof(std::int16_t));  // already our layout
      } else {
        for (std::size_t i = 0; i < samples.size(); ++i) {
          samples[i] = ConvertSample(body + i * sampleBytes, format->tag, format->bitsPerSample);
        }
      }
      return {std::make_shared<AudioClip>(std::move(name), format->channels, static_cast<int>(format->sampleRate),
                                          std::move(samples)),
              {}};
    }
    // A 5-byte chunk advances by 8 + 5 + 1 = 14. Each step is at least 8, so the walk ends even on
    // empty chunks.
    pos += 8 + size + (size & 1u);  // chunks are padded to an even length
  }
  return fail(format ? "it has no data chunk" : "it has no format chunk");
}

}  // namespace engine
