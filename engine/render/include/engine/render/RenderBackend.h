#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/BlendMode.h"

namespace engine {

class Texture2D;

/// One corner of a triangle mesh in screen pixels (y down). `uv` is normalised texture space
/// with (0, 0) at the texture's bottom-left.
struct Vertex2D {
  Vector2 position;
  Color color = Color::white();
  Vector2 uv;
};

/// A textured (or, without texture, solid) parallelogram in screen pixels (y down).
/// corners: where the source rect's top-left, top-right, bottom-right and bottom-left land.
struct Quad {
  Vector2 corners[4];
  /// Source rectangle in texture pixels, bottom-left origin; ignored without texture.
  Rect source;
  Color color = Color::white();
};

/// Where draws end up: nothing (tests), a window, or an offscreen surface. Everything the
/// engine draws goes through these few calls; all of them are main-thread only.
class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;

  virtual const char* name() const = 0;
  /// Output size in pixels, refreshed by BeginFrame() for windows that resize.
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void BeginFrame() {}
  virtual void Clear(const Color& color) = 0;
  /// `texture` may be null for a solid quad in `quad.color`.
  virtual void DrawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend) = 0;
  /// Triangles by index triples into `vertices`; `texture` may be null.
  virtual void DrawTriangles(const Texture2D* texture, std::span<const Vertex2D> vertices,
                             std::span<const int> indices, BlendMode blend) = 0;
  /// Limits later draws to `rect` (screen pixels); nullopt removes the limit.
  virtual void SetClipRect(const std::optional<Rect>& rect) = 0;
  /// Shows the frame (windows); the frame stays readable until then.
  virtual void Present() {}

  /// The pixels of the block x, y, w, h of the current frame, screen rows top first; nullopt
  /// when this backend keeps no pixels or the block is not inside the output.
  virtual std::optional<std::vector<Color32>> ReadPixels(int x, int y, int w, int h) = 0;
  /// New output size; false when this backend cannot change it (windows follow their window).
  virtual bool Resize(int width, int height) = 0;
};

}  // namespace engine
