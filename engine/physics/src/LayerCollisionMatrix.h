#pragma once
// Which object layers collide with which: 32 rows of bits, symmetric, everything on by default.

#include <array>
#include <cstdint>

#include "engine/core/Layers.h"

namespace engine {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { m_masks.fill(~0u); }

  static bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }
  /// Layers out of range (which SetLayer does not refuse) collide with everything.
  bool Collides(int a, int b) const { return !Valid(a) || !Valid(b) || ((m_masks[a] >> b) & 1u) != 0; }
  void Set(int a, int b, bool collide) {
    if (collide) {
      m_masks[a] |= 1u << b;
      m_masks[b] |= 1u << a;
    } else {
      m_masks[a] &= ~(1u << b);
      m_masks[b] &= ~(1u << a);
    }
  }
  std::uint32_t Mask(int a) const { return Valid(a) ? m_masks[a] : ~0u; }

 private:
  std::array<std::uint32_t, Layers::kCount> m_masks;
};

}  // namespace engine
