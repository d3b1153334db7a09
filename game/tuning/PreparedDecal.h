#pragma once
// A decal ready to be blended: every channel's tinted target and weight worked out once for a
// colour and an intensity, so a stamp only blends. Each decal pixel moves its texture pixel
// towards colour x decal by decal alpha x intensity (limited to 0..1), all four channels; a
// transparent decal or texture pixel stays as it is; bytes are rounded halves to even.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"

class PreparedDecal {
 public:
  /// Works the decal out for `color` and `intensity`. `pixels` holds width x height pixels, bottom
  /// row first. Channels beyond +-1e6 (or not numbers) are limited first; no real colour is near.
  void Prepare(std::span<const engine::Color32> pixels, int width, int height, const engine::Color& color,
               float intensity);
  /// Whether the last Prepare was for this colour and intensity (and a decal of this size).
  bool PreparedFor(int width, int height, const engine::Color& color, float intensity) const;

  int width() const { return m_width; }
  int height() const { return m_height; }

  /// Blends the decal pixels from (srcX, srcY) rightwards into `row`; the caller keeps the span
  /// inside the decal.
  void BlendRow(std::span<engine::Color32> row, int srcX, int srcY);

  /// round(clamp(v, 0, 1) x 255), halves to even (0 for not a number).
  static std::uint8_t ToByte(float v);

 private:
  int m_width = 0;
  int m_height = 0;
  engine::Color m_color;
  float m_intensity = 0.0f;
  // Four floats per decal pixel, in the pixels' order: the tinted target of each channel, and the
  // pixel's weight repeated for each channel (0 where the decal is transparent).
  std::vector<float> m_target;
  std::vector<float> m_weight;
  // One row's weights after the texture's own transparent pixels are masked out.
  std::vector<float> m_rowWeight;
};
