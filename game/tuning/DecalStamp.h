#pragma once
// Where a decal lands when it is stamped into a texture: the part of the texture it covers and the
// part of the decal that shows there.

#include <optional>

struct DecalStamp {
  /// The part of the texture the stamp covers (destination) and the part of the decal it takes
  /// (source), in pixels from the bottom-left corners; both blocks are width x height.
  int destX = 0, destY = 0;
  int srcX = 0, srcY = 0;
  int width = 0, height = 0;

  bool operator==(const DecalStamp&) const = default;

  /// The decal of decalWidth x decalHeight centred at (u, v) (0..1 across the texture from its
  /// left and bottom edges) on a texture of textureWidth x textureHeight, clipped at the edges;
  /// nothing when no pixel of the texture is covered.
  static std::optional<DecalStamp> Clip(float u, float v, int textureWidth, int textureHeight, int decalWidth,
                                        int decalHeight);
};
