#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

/// Records draws without making pixels; for tests and headless runs.
class NullRenderBackend : public IRenderBackend {
 public:
  enum class Kind { Clear, Quad, Triangles, Clip };
  struct DrawCall {
    Kind kind = Kind::Quad;
    /// The texture drawn, or null; only for identity comparisons (it may be gone since).
    const Texture2D* texture = nullptr;
    Quad quad;
    std::size_t indexCount = 0;
    BlendMode blend = BlendMode::Alpha;
  };

  NullRenderBackend(int width = 1280, int height = 720) : m_width(width), m_height(height) {}

  const char* name() const override { return "null"; }
  int width() const override { return m_width; }
  int height() const override { return m_height; }
  void BeginFrame() override { m_calls.clear(); }
  void Clear(const Color& color) override;
  void DrawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend) override;
  void DrawTriangles(const Texture2D* texture, std::span<const Vertex2D> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  void SetClipRect(const std::optional<Rect>& rect) override;
  std::optional<std::vector<Color32>> ReadPixels(int, int, int, int) override { return std::nullopt; }
  bool Resize(int width, int height) override;

  /// Draws since the last BeginFrame().
  const std::vector<DrawCall>& calls() const { return m_calls; }

 private:
  int m_width;
  int m_height;
  std::vector<DrawCall> m_calls;
};

}  // namespace engine
