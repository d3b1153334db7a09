/*
 * Keeps a texture's pixels in memory, along with a GPU copy and a mip chain derived from them.
 * Pixel writers change m_pixels and grow a dirty rectangle; Apply then raises m_version and
 * uploads that rectangle if a GPU copy exists. Reinitialize, LoadImage, Defer and assignment drop
 * both derived copies instead. A deferred texture holds no pixels until EnsurePixels runs its
 * decoder, and ReleasePixels can free them again while the decoder can still reproduce them.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "texture pixels are packed RGBA bytes");

namespace {

// An out-of-range size is logged and clamped, not refused: -5 becomes 0, which gives an empty
// texture.
int LimitSize(int v, const char* what) {
  if (v >= 0 && v <= Texture2D::kMaxSize) return v;
  Log::Error(std::string("Texture2D: ") + what + " " + std::to_string(v) + " outside 0.." +
             std::to_string(Texture2D::kMaxSize));
  return std::clamp(v, 0, Texture2D::kMaxSize);
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : m_width(LimitSize(width, "width")),
      m_height(LimitSize(height, "height")),
      m_pixels(std::size_t(m_width) * std::size_t(m_height), Color32{0, 0, 0, 0}) {}

// The GPU copy, mip chain and decoder are not carried over; the new texture stands on its own
// pixels.
Texture2D::Texture2D(const Texture2D& other)
    : Object(),
      filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      useMipMaps(other.useMipMaps),
      m_width(other.m_width),
      m_height(other.m_height),
      m_pixels(other.GetPixels32()) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
  if (this == &other) return *this;
  filterMode = other.filterMode;
  wrapMode = other.wrapMode;
  useMipMaps = other.useMipMaps;
  m_width = other.m_width;
  m_height = other.m_height;
  m_pixels = other.GetPixels32();
  m_gpu.reset();
  m_mips.reset();
  // The old decoder would bring back the replaced content, so it must go.
  m_redecode = nullptr;
  ++m_version;
  return *this;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  EnsurePixels();
  if (m_pixels.empty()) return Color32{0, 0, 0, 0};
  // Reads outside the texture take the nearest edge pixel (x = 9 in a width of 4 reads column 3),
  // whereas SetPixel32 ignores writes outside.
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  EnsurePixels();
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] = c;
  MarkDirty(x, y, 1, 1);
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int w, int h) const {
  EnsurePixels();
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // The block is clipped to the texture, so the result can hold fewer than w * h pixels: x = -2
  // with w = 5 yields columns 0 to 2, three per row.
  int x1 = std::min(x + std::max(w, 0), m_width), y1 = std::min(y + std::max(h, 0), m_height);
  if (x1 <= x0 || y1 <= y0) return {};
  std::vector<Color32> out;
  out.reserve(std::size_t(x1 - x0) * std::size_t(y1 - y0));
  for (int row = y0; row < y1; ++row) {
    const Color32* src = m_pixels.data() + std::size_t(row) * std::size_t(m_width) + std::size_t(x0);
    out.insert(out.end(), src, src + (x1 - x0));
  }
  return out;
}

std::vector<Color> Texture2D::GetPixels() const {
  EnsurePixels();
  std::vector<Color> out;
  out.reserve(m_pixels.size());
  for (Color32 c : m_pixels) out.push_back(c.ToColor());
  return out;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  // Decoding must come before the size check, since a deferred texture's m_pixels is empty and
  // would never match.
  EnsurePixels();
  if (pixels.size() != m_pixels.size()) {
    Log::Error("Texture2D.SetPixels32: " + std::to_string(pixels.size()) + " pixels given for a texture of " +
               std::to_string(m_pixels.size()));
    return;
  }
  std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
  MarkDirty(0, 0, m_width, m_height);
}

void Texture2D::SetPixels32(int x, int y, int w, int h, std::span<const Color32> pixels) {
  EnsurePixels();
  if (w < 0 || h < 0 || pixels.size() != std::size_t(w) * std::size_t(h)) {
    Log::Error("Texture2D.SetPixels32: block " + std::to_string(w) + "x" + std::to_string(h) + " given " +
               std::to_string(pixels.size()) + " pixels");
    return;
  }
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, m_width), y1 = std::min(y + h, m_height);
  if (x1 <= x0 || y1 <= y0) return;
  for (int row = y0; row < y1; ++row) {
    // Skips the clipped part of the input while keeping its full row stride w: a block placed at x
    // = -2 is read from its column 2.
    const Color32* src = pixels.data() + std::size_t(row - y) * std::size_t(w) + std::size_t(x0 - x);
    Color32* dst = m_pixels.data() + std::size_t(row) * std::size_t(m_width) + std::size_t(x0);
    std::memcpy(dst, src, std::size_t(x1 - x0) * sizeof(Color32));
  }
  MarkDirty(x0, y0, x1 - x0, y1 - y0);
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
  EnsurePixels();
  if (pixels.size() != m_pixels.size()) {
    Log::Error("Texture2D.SetPixels: " + std::to_string(pixels.size()) + " pixels given for a texture of " +
               std::to_string(m_pixels.size()));
    return;
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) m_pixels[i] = Color32::From(pixels[i]);
  MarkDirty(0, 0, m_width, m_height);
}

void Texture2D::Fill(Color32 c) {
  EnsurePixels();
  std::fill(m_pixels.begin(), m_pixels.end(), c);
  MarkDirty(0, 0, m_width, m_height);
}

void Texture2D::Reinitialize(int width, int height) {
  m_width = LimitSize(width, "width");
  m_height = LimitSize(height, "height");
  m_pixels.assign(std::size_t(m_width) * std::size_t(m_height), Color32{0, 0, 0, 0});
  m_gpu.reset();
  m_mips.reset();
  m_redecode = nullptr;
  // The pending rectangle refers to the old size and must not reach a later upload.
  m_dirtyX0 = m_dirtyY0 = m_dirtyX1 = m_dirtyY1 = 0;
  ++m_version;
}

void Texture2D::MarkDirty(int x, int y, int w, int h) {
  // An empty rectangle is replaced, not merged, or the union would stretch to the origin.
  // Afterwards it is one bounding box: single pixels at (1,1) and (5,5) give 1 to 6 on both axes,
  // end exclusive, including the untouched pixels between.
  if (m_dirtyX1 <= m_dirtyX0 || m_dirtyY1 <= m_dirtyY0) {
    m_dirtyX0 = x, m_dirtyY0 = y, m_dirtyX1 = x + w, m_dirtyY1 = y + h;
    return;
  }
  m_dirtyX0 = std::min(m_dirtyX0, x);
  m_dirtyY0 = std::min(m_dirtyY0, y);
  m_dirtyX1 = std::max(m_dirtyX1, x + w);
  m_dirtyY1 = std::max(m_dirtyY1, y + h);
}

void Texture2D::Apply() {
  // The version rises even when nothing is dirty, so the next mipChain call rebuilds the chain,
  // and ReleasePixels will no longer free a deferred texture's pixels.
  ++m_version;
  if (m_gpu && m_dirtyX1 > m_dirtyX0 && m_dirtyY1 > m_dirtyY0) {
    m_gpu->Upload(*this, m_dirtyX0, m_dirtyY0, m_dirtyX1 - m_dirtyX0, m_dirtyY1 - m_dirtyY0);
  }
  m_dirtyX0 = m_dirtyY0 = m_dirtyX1 = m_dirtyY1 = 0;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> png) {
  PngCodec::Image image = PngCodec::Decode(png, PngCodec::RowOrder::BottomFirst);
  // Decoding goes into a separate image, so a failure leaves the texture as it was.
  if (!image.ok()) {
    Log::Error("Texture2D.LoadImage: " + image.error);
    return false;
  }
  m_width = image.width;
  m_height = image.height;
  m_pixels = std::move(image.pixels);
  m_gpu.reset();
  m_mips.reset();
  m_redecode = nullptr;
  m_dirtyX0 = m_dirtyY0 = m_dirtyX1 = m_dirtyY1 = 0;
  ++m_version;
  return true;
}

void Texture2D::Defer(int width, int height, std::function<std::vector<Color32>()> decode) {
  m_width = LimitSize(width, "width");
  m_height = LimitSize(height, "height");
  std::vector<Color32>().swap(m_pixels);  // frees the storage, which assigning {} would keep
  m_gpu.reset();
  m_mips.reset();
  m_dirtyX0 = m_dirtyY0 = m_dirtyX1 = m_dirtyY1 = 0;
  ++m_version;
  m_redecode = std::move(decode);
  // Recorded after the increment, so that any later Apply makes the versions differ and marks the
  // decoder's output as outdated.
  m_redecodeVersion = m_version;
}

bool Texture2D::ReleasePixels() const {
  // Pixels may be dropped only if nothing was applied or marked since Defer; otherwise decoding
  // again would lose those edits.
  const bool clean = m_version == m_redecodeVersion && m_dirtyX1 <= m_dirtyX0;
  if (!m_redecode || !clean || m_pixels.empty()) return false;
  std::vector<Color32>().swap(m_pixels);  // frees the storage, which assigning {} would keep
  // This ends the life of any chain that mipChain returned by reference.
  m_mips.reset();
  return true;
}

void Texture2D::EnsurePixels() const {
  const std::size_t count = std::size_t(m_width) * std::size_t(m_height);
  // A size mismatch is the sign of missing pixels; a 0-sized texture matches at once. The decoder
  // is kept, so release and decode can repeat. Output of the wrong length is replaced with
  // transparent pixels, because callers index m_pixels by width and height.
  if (m_pixels.size() == count) return;
  std::vector<Color32> decoded = m_redecode ? m_redecode() : std::vector<Color32>{};
  if (decoded.size() != count) {
    Log::Error("Texture2D: the pixels of " + name() + " cannot be decoded again; shown transparent");
    decoded.assign(count, Color32{0, 0, 0, 0});
  }
  m_pixels = std::move(decoded);
}

int Texture2D::mipLevelCount() const {
  if (!useMipMaps || filterMode == FilterMode::Point || m_width <= 0 || m_height <= 0) return 1;
  int levels = 1;
  // Halves the longer side down to 1, rounding down: 300 goes 150, 75, 37, 18, 9, 4, 2, 1, which
  // makes 9 levels with the base.
  for (int size = std::max(m_width, m_height); size > 1; size /= 2) ++levels;
  return levels;
}

const MipChain& Texture2D::mipChain() const {
  EnsurePixels();
  // The chain is tied to m_version, so edits do not show in an existing chain until Apply. A
  // rebuild invalidates the reference returned earlier.
  if (!m_mips || m_mipsVersion != m_version) {
    m_mips = std::make_unique<MipChain>(m_width, m_height, m_pixels);
    m_mipsVersion = m_version;
  }
  return *m_mips;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG(PngCodec::Compression compression) const {
  EnsurePixels();
  // The row order matches LoadImage, so an encoded texture loads back the same way up.
  return PngCodec::Encode(m_width, m_height, m_pixels, PngCodec::RowOrder::BottomFirst, compression);
}

}  // namespace engine
