#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/MipChain.h"
#include "engine/render/PngCodec.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp };

/// A 32-bit RGBA image in memory with optional copies (one per mip level) on a render backend.
/// A picture from a file may keep its pixels only while they are needed (see Defer).
/// Pixel (0, 0) is the bottom-left corner; rows are stored bottom row first, the order
/// GetPixels32 returns and SetPixels32 expects. Pixel edits reach the screen on Apply().
class Texture2D : public Object {
 public:
  /// Largest width or height accepted anywhere (constructor, decoding, resizing).
  static constexpr int kMaxSize = 8192;

  Texture2D() = default;
  /// Transparent black pixels. Sizes outside 0..kMaxSize are logged and limited.
  Texture2D(int width, int height);
  /// A copy of the pixels with an identity (and backend copy) of its own.
  Texture2D(const Texture2D& other);
  Texture2D& operator=(const Texture2D& other);
  ~Texture2D() override = default;

  int width() const { return m_width; }
  int height() const { return m_height; }
  Rect rect() const { return {0.0f, 0.0f, float(m_width), float(m_height)}; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  /// Whether bilinear draws that shrink this texture sample its smaller copies (mipChain()).
  bool useMipMaps = true;

  /// Coordinates outside the texture are clamped to the edge (clamp wrap).
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  /// Ignored outside the texture.
  void SetPixel32(int x, int y, Color32 c);
  void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::From(c)); }

  /// All pixels, bottom row first.
  const std::vector<Color32>& GetPixels32() const {
    EnsurePixels();
    return m_pixels;
  }
  /// Block x, y, w, h (clipped to the texture), bottom row first.
  std::vector<Color32> GetPixels32(int x, int y, int w, int h) const;
  std::vector<Color> GetPixels() const;
  /// Replaces all pixels; a span of the wrong size is logged and ignored.
  void SetPixels32(std::span<const Color32> pixels);
  /// Writes a w x h block at x, y; the parts outside the texture are skipped.
  /// A span of the wrong size is logged and ignored.
  void SetPixels32(int x, int y, int w, int h, std::span<const Color32> pixels);
  void SetPixels(std::span<const Color> pixels);
  /// Every pixel set to one colour.
  void Fill(Color32 c);

  /// New size, pixels cleared to transparent black.
  void Reinitialize(int width, int height);

  /// Publishes the pixel edits: bumps version() and uploads the edited region to the
  /// backend copy when one exists (otherwise the backend uploads on first draw).
  void Apply();
  /// Grows with every Apply() and every change of size; renderers cache on it.
  std::uint64_t version() const { return m_version; }

  /// Decodes PNG bytes, replacing size and pixels, and applies. On bad bytes the texture is
  /// unchanged, an error is logged and false is returned.
  [[nodiscard]] bool LoadImage(std::span<const std::uint8_t> png);
  std::vector<std::uint8_t> EncodeToPNG(PngCodec::Compression compression = PngCodec::Compression::Small) const;

  /// Levels a draw may choose from, the texture itself included: 1 + log2 of the larger side,
  /// or 1 when mipmaps are off or the filter is Point.
  int mipLevelCount() const;
  /// The smaller copies of the published pixels, made on the first call after each Apply() or
  /// load and kept until the next one or ReleaseMipChain().
  const MipChain& mipChain() const;

  /// Raw storage for render backends: width * height pixels, bottom row first.
  const Color32* data() const {
    EnsurePixels();
    return m_pixels.data();
  }

  /// Becomes a `width` x `height` picture whose pixels `decode` gives (a file's, decoded on the
  /// first pixel access rather than now); `decode` also lets ReleasePixels drop them again. A
  /// result of the wrong size is logged and shows transparent. Any later edit, resize or load
  /// forgets `decode`.
  void Defer(int width, int height, std::function<std::vector<Color32>()> decode);
  /// Drops the pixels (and the smaller copies) of an unedited picture that can decode them again,
  /// once a backend holds its own copies; the next pixel access decodes anew. False otherwise.
  bool ReleasePixels() const;
  /// Drops the smaller copies once a backend holds its own; mipChain() makes them again.
  void ReleaseMipChain() const { m_mips.reset(); }
  /// Whether the pixels are in memory now (tests, memory checks).
  bool pixelsResident() const { return !m_pixels.empty() || m_width == 0 || m_height == 0; }
  /// The backend copy, owned by the texture; backends replace it when it belongs to another.
  GpuTexture* gpuTexture() const { return m_gpu.get(); }
  void SetGpuTexture(std::unique_ptr<GpuTexture> gpu) const { m_gpu = std::move(gpu); }

 private:
  void MarkDirty(int x, int y, int w, int h);
  // Brings released pixels back (decoding them again) before any access.
  void EnsurePixels() const;

  int m_width = 0;
  int m_height = 0;
  mutable std::vector<Color32> m_pixels;
  std::uint64_t m_version = 1;
  std::function<std::vector<Color32>()> m_redecode;
  std::uint64_t m_redecodeVersion = 0;
  // Region edited since the last Apply(), in pixels; empty when clean.
  int m_dirtyX0 = 0, m_dirtyY0 = 0, m_dirtyX1 = 0, m_dirtyY1 = 0;
  mutable std::unique_ptr<GpuTexture> m_gpu;
  mutable std::unique_ptr<MipChain> m_mips;
  mutable std::uint64_t m_mipsVersion = 0;
};

}  // namespace engine
