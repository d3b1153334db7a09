#include "tuning/PreparedDecal.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/core/Mathf.h"

namespace {

// Far beyond any colour, small enough that every blended value times 255 fits an int.
constexpr float kChannelLimit = 1e6f;

float Limit(float v) { return v == v ? engine::Mathf::Clamp(v, -kChannelLimit, kChannelLimit) : 0.0f; }

// round(v x 255) limited to a byte, halves to even. Adding and taking away 1.5 x 2^23 leaves the
// nearest integer under the default rounding mode (exact below 2^22, and beyond that the limit
// decides); limiting the integer rather than the float keeps the loop free of branches, so the
// compiler vectorises it. Same bytes as limiting to 0..1 first. The project never builds with
// fast-math, which would fold the trick away.
inline std::uint8_t Quantise(float v) {
  constexpr float kMagic = 12582912.0f;
  const int i = int((v * 255.0f + kMagic) - kMagic);
  return std::uint8_t(std::clamp(i, 0, 255));
}

// Never paint where the panel itself is transparent: those pixels get weight 0, which leaves
// their bytes exactly as they were.
void MaskTransparent(const std::uint8_t* __restrict texture, const float* __restrict weight, float* __restrict out,
                     std::size_t n) {
  for (std::size_t p = 0; p < n; p += 4) {
    const float alive = float(texture[p + 3] != 0);
    for (std::size_t c = 0; c < 4; ++c) out[p + c] = weight[p + c] * alive;
  }
}

// The restrict qualifiers tell the compiler that the bytes never alias the floats.
void BlendBytes(std::uint8_t* __restrict texture, const float* __restrict target, const float* __restrict weight,
                std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const float tc = float(texture[i]) / 255.0f;
    texture[i] = Quantise(tc + (target[i] - tc) * weight[i]);
  }
}

}  // namespace

void PreparedDecal::Prepare(std::span<const engine::Color32> pixels, int width, int height, const engine::Color& color,
                            float intensity) {
  assert(pixels.size() == std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)));
  m_width = width;
  m_height = height;
  m_color = color;
  m_intensity = intensity;
  const float tint[4] = {Limit(color.r), Limit(color.g), Limit(color.b), Limit(color.a)};
  const float weightPerAlpha = Limit(intensity);
  m_target.resize(pixels.size() * 4);
  m_weight.resize(pixels.size() * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const engine::Color32 d = pixels[i];
    const std::uint8_t channels[4] = {d.r, d.g, d.b, d.a};
    const float w = d.a == 0 ? 0.0f : engine::Mathf::Clamp01(float(d.a) / 255.0f * weightPerAlpha);
    for (int c = 0; c < 4; ++c) {
      m_target[4 * i + std::size_t(c)] = tint[c] * float(channels[c]) / 255.0f;
      m_weight[4 * i + std::size_t(c)] = w;
    }
  }
}

bool PreparedDecal::PreparedFor(int width, int height, const engine::Color& color, float intensity) const {
  return width == m_width && height == m_height && color == m_color && intensity == m_intensity &&
         m_target.size() == std::size_t(width) * std::size_t(height) * 4;
}

void PreparedDecal::BlendRow(std::span<engine::Color32> row, int srcX, int srcY) {
  assert(srcX >= 0 && srcY >= 0 && srcY < m_height && srcX + int(row.size()) <= m_width);
  const std::size_t n = row.size() * 4;
  const std::size_t offset = (std::size_t(srcY) * std::size_t(m_width) + std::size_t(srcX)) * 4;
  auto* bytes = reinterpret_cast<std::uint8_t*>(row.data());
  const float* weight = m_weight.data() + offset;
  // Painted panels are mostly opaque: masking is only worth its pass where the row has a hole.
  if (std::any_of(row.begin(), row.end(), [](engine::Color32 c) { return c.a == 0; })) {
    m_rowWeight.resize(n);
    MaskTransparent(bytes, weight, m_rowWeight.data(), n);
    weight = m_rowWeight.data();
  }
  BlendBytes(bytes, m_target.data() + offset, weight, n);
}

std::uint8_t PreparedDecal::ToByte(float v) { return Quantise(Limit(v)); }
