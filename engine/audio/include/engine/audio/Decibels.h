#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// Mixer volumes are attenuations in decibels from kSilentDecibels (silence) to kMaxDecibels.
inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

/// Linear gain of a level in dB; exactly 0 at or below kSilentDecibels.
inline float DecibelsToLinear(float decibels) {
  if (!(decibels > kSilentDecibels)) {
    return 0.0f;
  }
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

/// Level in dB of a linear gain, limited to [kSilentDecibels, kMaxDecibels].
inline float LinearToDecibels(float linear) {
  if (!(linear > 0.0f)) {
    return kSilentDecibels;
  }
  return std::clamp(20.0f * std::log10(linear), kSilentDecibels, kMaxDecibels);
}

}  // namespace engine
