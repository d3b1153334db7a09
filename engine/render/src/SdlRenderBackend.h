#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class SdlGpuTexture;

/// The SDL_Renderer drawing shared by the window and the offscreen surface, so both pick the
/// same mip level and cover the same pixels. Textures get an ARGB8888 copy of each mip level a
/// draw picks (the format SDL's blitters are fastest with); upright rectangles snap to whole
/// pixels, rotated ones go to SDL_RenderCopyEx, other shapes to SDL_RenderGeometry.
class SdlRenderBackend : public IRenderBackend {
 public:
  ~SdlRenderBackend() override;

  int width() const override { return m_width; }
  int height() const override { return m_height; }
  void BeginFrame() override;
  void Clear(const Color& color) override;
  void DrawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend) override;
  void DrawTriangles(const Texture2D* texture, std::span<const Vertex2D> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  void SetClipRect(const std::optional<Rect>& rect) override;
  std::optional<std::vector<Color32>> ReadPixels(int x, int y, int w, int h) override;

 protected:
  SdlRenderBackend() = default;
  /// Takes ownership of `renderer`.
  void Attach(SDL_Renderer* renderer);
  void Detach();
  SDL_Renderer* renderer() const { return m_renderer ? m_renderer->get() : nullptr; }
  void RefreshSize();

  int m_width = 0;
  int m_height = 0;

 private:
  /// The backend copies of `texture` on this renderer, made anew when they belong to another.
  SdlGpuTexture* CopiesOf(const Texture2D& texture);
  /// The backend copy of mip `level` of `texture` (limited to its levels), made on first use.
  SDL_Texture* Prepare(const Texture2D& texture, int level);
  /// On the software renderer: `src` of the level already stretched to `dst`'s size when the same
  /// stretch was drawn in the frame before and lies wholly inside the clip; null otherwise.
  SDL_Texture* KeptStretch(const Texture2D& texture, int level, SDL_Texture* levelTexture, const SDL_Rect& src,
                           const SDL_Rect& dst);
  /// `source` (texture pixels, bottom-left origin) in the pixels of one of its levels, rows top first.
  static SDL_Rect SourceAtLevel(const Texture2D& texture, SDL_Texture* level, const Rect& source);
  void SetBlend(SDL_Texture* texture, BlendMode blend, const Color& tint);

  // Shared with the texture copies, which must not touch a renderer that is gone.
  struct RendererHandle {
    SDL_Renderer* renderer = nullptr;
    SDL_Renderer* get() const { return renderer; }
    ~RendererHandle();
  };
  std::shared_ptr<RendererHandle> m_renderer;
  std::vector<SDL_Vertex> m_vertexScratch;
  // SDL's software renderer stretches by its own route, which kept stretches stand in for.
  bool m_software = false;
  std::optional<SDL_Rect> m_clip;
  std::uint64_t m_frame = 0;

  friend class SdlGpuTexture;
};

}  // namespace engine
