#pragma once

namespace engine {

class Texture2D;

/// A render backend's copy of a texture. Owned by the Texture2D it mirrors; it must stay safe
/// to destroy after its backend is gone.
class GpuTexture {
 public:
  virtual ~GpuTexture() = default;
  /// The backend that made this copy; a texture drawn by another backend gets a new one.
  virtual const void* owner() const = 0;
  /// Uploads the pixels of the block x, y, w, h (texture coordinates, bottom-left origin).
  virtual void Upload(const Texture2D& texture, int x, int y, int w, int h) = 0;
};

}  // namespace engine
