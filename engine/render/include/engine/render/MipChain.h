#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// The smaller copies of a picture that shrunken draws sample, so a picture shown at a tenth of
/// its size keeps clean outlines instead of aliasing. Level k is the picture halved k times (down
/// to 1 x 1); each texel is the box average of the texels it covers, taken in linear light and
/// weighted by alpha, so transparent neighbours neither darken nor tint an outline.
class MipChain {
 public:
  /// One level's pixels, bottom row first like Texture2D.
  struct Level {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
  };

  MipChain() = default;
  /// Levels 1.. of the `width` x `height` `pixels` (bottom row first); at most `maxLevels` of them.
  MipChain(int width, int height, std::span<const Color32> pixels, int maxLevels = 32);

  /// Levels below the picture itself (level 0 is not kept here).
  int smallerLevels() const { return int(m_levels.size()); }
  /// Level 1..smallerLevels().
  const Level& level(int k) const { return m_levels[std::size_t(k - 1)]; }
  /// Bytes held by the levels.
  std::size_t bytes() const;

  /// One halving: each texel averages the 2 x 2 block it covers (an odd last row or column
  /// joins the block before it, so no texel of the source is dropped).
  static Level Halve(int width, int height, std::span<const Color32> pixels);
  /// The level to sample for a draw that shows `scale` screen pixels per texel of level 0: the
  /// smallest level that still has at least one texel per screen pixel, in 0..levelCount-1.
  static int LevelForScale(float scale, int levelCount);

 private:
  std::vector<Level> m_levels;
};

}  // namespace engine
