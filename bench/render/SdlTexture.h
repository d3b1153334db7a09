#pragma once
// Our textures as SDL textures, for the anchors that draw straight through SDL's renderer.

#include <SDL.h>

#include <vector>

#include "engine/render/Texture2D.h"

namespace bench {

/// Copies `t` into a new SDL texture of `r` (rows flipped to SDL's top-first order), alpha
/// blended and filtered as our texture filters. The caller destroys it.
inline SDL_Texture* UploadToSdl(SDL_Renderer* r, const engine::Texture2D& t) {
  SDL_Texture* sdl = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, t.width(), t.height());
  std::vector<Uint32> rows(std::size_t(t.width()) * std::size_t(t.height()));
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < t.width(); ++x) {
      engine::Color32 c = t.GetPixel32(x, t.height() - 1 - y);
      rows[std::size_t(y) * std::size_t(t.width()) + std::size_t(x)] =
          (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | Uint32(c.b);
    }
  }
  SDL_UpdateTexture(sdl, nullptr, rows.data(), t.width() * 4);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  // Our textures filter bilinearly unless told otherwise; the same draws filter the same way.
  SDL_SetTextureScaleMode(sdl, t.filterMode == engine::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return sdl;
}

}  // namespace bench
