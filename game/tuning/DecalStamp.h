#pragma once
// Where a decal lands when it is stamped into a texture, and the blend of its pixels into the
// texture's pixels. Both are pure so the painter, its tests and its benchmark share them.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Color.h"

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

  /// Blends `decal` into `target` (blocks of the same size, row by row): each decal pixel moves
  /// its texture pixel towards color x decal by decal alpha x intensity, all four channels. A
  /// transparent decal or texture pixel stays as it is. Bytes are rounded halves to even.
  static void Blend(std::span<engine::Color32> target, std::span<const engine::Color32> decal,
                    const engine::Color& color, float intensity);

  /// round(clamp(v, 0, 1) x 255), halves to even.
  static std::uint8_t ToByte(float v);
};
