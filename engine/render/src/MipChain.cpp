/*
 * Builds ever smaller copies of an image and picks the one to sample for a drawing scale. The
 * constructor passes each level to Halve to get the next, so every level is made from the one
 * before. The source is not stored, and m_levels therefore begins at half size. Averaging happens
 * in linear light and weighted by alpha, with lookup tables for the conversion both ways.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

const std::array<float, 256>& LinearOfByte() {
  // The table is filled on the first call and shared by all later ones.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[std::size_t(i)] = ToLinear(float(i) / 255.0f);
    return t;
  }();
  return table;
}

// Linear light back to sRGB bytes; 4096 steps keep the darkest shades apart.
constexpr int kLinearSteps = 4096;
const std::array<std::uint8_t, kLinearSteps + 1>& ByteOfLinear() {
  static const std::array<std::uint8_t, kLinearSteps + 1> table = [] {
    std::array<std::uint8_t, kLinearSteps + 1> t{};
    for (int i = 0; i <= kLinearSteps; ++i)
      t[std::size_t(i)] = std::uint8_t(std::lround(ToSrgb(float(i) / kLinearSteps) * 255.0f));
    return t;
  }();
  return table;
}

std::uint8_t SrgbByte(float linear) {
  // Clamping keeps the index within 0 to 4096; the table's one extra entry is there for full
  // light.
  return ByteOfLinear()[std::size_t(std::lround(std::clamp(linear, 0.0f, 1.0f) * kLinearSteps))];
}

}  // namespace

MipChain::MipChain(int width, int height, std::span<const Color32> pixels, int maxLevels) {
  // A pixel count that does not match the size leaves the chain empty.
  if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) return;
  int w = width, h = height;
  std::span<const Color32> src = pixels;
  // Halving goes on until both sides are 1 or maxLevels is reached: 5x3 gives 2x1 and then 1x1.
  while ((w > 1 || h > 1) && int(m_levels.size()) < maxLevels) {
    m_levels.push_back(Halve(w, h, src));
    w = m_levels.back().width;
    h = m_levels.back().height;
    src = m_levels.back().pixels;
  }
}

std::size_t MipChain::bytes() const {
  std::size_t n = 0;
  for (const Level& l : m_levels) n += l.pixels.size() * sizeof(Color32);
  return n;
}

MipChain::Level MipChain::Halve(int width, int height, std::span<const Color32> pixels) {
  Level out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
  // Bad input still returns a level of the computed size, but no source pixel is read.
  if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) return out;
  const auto& linear = LinearOfByte();
  // Source columns [x0, x1) for each target column; the last one takes an odd column too.
  auto span = [](int i, int n, int size) {
    const int a = std::min(2 * i, size - 1);
    // With 5 source columns and 2 targets, column 0 takes [0, 2) and column 1 takes [2, 5). A side
    // of length 1 gives [0, 1), so a span is never empty.
    const int b = i == n - 1 ? size : std::min(2 * i + 2, size);
    return std::pair{a, std::max(b, a + 1)};
  };
  for (int y = 0; y < out.height; ++y) {
    const auto [y0, y1] = span(y, out.height, height);
    for (int x = 0; x < out.width; ++x) {
      const auto [x0, x1] = span(x, out.width, width);
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const Color32* row = pixels.data() + std::size_t(sy) * std::size_t(width);
        for (int sx = x0; sx < x1; ++sx) {
          const Color32 c = row[sx];
          const float alpha = float(c.a) / 255.0f;
          // Weighting by alpha keeps the hidden colour of transparent pixels from bleeding into
          // visible edges.
          r += linear[c.r] * alpha;
          g += linear[c.g] * alpha;
          b += linear[c.b] * alpha;
          a += alpha;
        }
      }
      const float count = float((y1 - y0) * (x1 - x0));
      Color32& dst = out.pixels[std::size_t(y) * std::size_t(out.width) + std::size_t(x)];
      // Fully transparent blocks have no weight to divide by.
      if (a <= 0.0f) {
        dst = {0, 0, 0, 0};
        continue;
      }
      // Colour is divided by the summed alpha, but alpha by the pixel count. One opaque white
      // pixel among three clear ones stays white, with alpha 0.25 * 255, rounded to 64.
      dst = {SrgbByte(r / a), SrgbByte(g / a), SrgbByte(b / a), std::uint8_t(std::lround(a / count * 255.0f))};
    }
  }
  return out;
}

// Scale is screen pixels per level-0 texel. At 0.3 the logarithm is about 1.74, so level 1 is
// chosen; its 0.5 texels still cover each 0.3 pixels. The small addend keeps an exact power such
// as 0.25 from slipping to the level before.
int MipChain::LevelForScale(float scale, int levelCount) {
  // Written as a negated test so that NaN also falls back to level 0.
  if (!(scale > 0.0f) || levelCount <= 1) return 0;
  // Level k has 2^-k texels per level-0 texel; keep at least one texel per screen pixel.
  const int k = int(std::floor(std::log2(1.0f / scale) + 1e-4f));
  // Scales above 1 give a negative k and end at level 0.
  return std::clamp(k, 0, levelCount - 1);
}

}  // namespace engine
