#pragma once

namespace engine {

/// How a draw combines with what is already on the screen.
enum class BlendMode {
  Alpha,     ///< src * a + dst * (1 - a)
  Additive,  ///< src * a + dst; glows, flames, lights. Not darkened by the ambient light.
  Opaque,    ///< src replaces dst
};

}  // namespace engine
