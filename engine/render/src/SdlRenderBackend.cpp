#include "SdlRenderBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Units.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

Uint8 ToByte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_BlendMode ToSdl(BlendMode blend) {
  switch (blend) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdlColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Rotated sizes come out a hair off whole pixels (63.99994); SDL truncates them, which would
// shrink the sprite by a pixel and force a rescale on every draw.
float SnapSize(float v) {
  float r = std::round(v);
  return std::fabs(v - r) < 0.01f ? r : v;
}

}  // namespace

SdlRenderBackend::RendererHandle::~RendererHandle() {
  if (renderer) SDL_DestroyRenderer(renderer);
}

/// The ARGB8888 copy of one texture on one SDL renderer.
class SdlGpuTexture : public GpuTexture {
 public:
  SdlGpuTexture(std::weak_ptr<SdlRenderBackend::RendererHandle> renderer, const void* owner, SDL_Texture* texture,
                int w, int h)
      : m_renderer(std::move(renderer)), m_owner(owner), m_texture(texture), m_width(w), m_height(h) {}
  ~SdlGpuTexture() override {
    // A renderer that is gone has freed its textures already.
    if (!m_renderer.expired()) SDL_DestroyTexture(m_texture);
  }

  const void* owner() const override { return m_owner; }
  /// False once its renderer is gone (the backend was resized or closed).
  bool usable() const { return !m_renderer.expired(); }

  void Upload(const Texture2D& texture, int x, int y, int w, int h) override {
    if (m_renderer.expired()) return;
    x = std::clamp(x, 0, m_width);
    y = std::clamp(y, 0, m_height);
    w = std::min(w, m_width - x);
    h = std::min(h, m_height - y);
    if (w <= 0 || h <= 0) return;
    SDL_Rect rect{x, m_height - (y + h), w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_texture, &rect, &pixels, &pitch) != 0) {
      Log::Error(std::string("render: texture upload failed: ") + SDL_GetError());
      return;
    }
    const Color32* src = texture.data();
    for (int row = 0; row < h; ++row) {
      auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(row) * pitch);
      const Color32* line = src + std::size_t(y + h - 1 - row) * std::size_t(m_width) + std::size_t(x);
      for (int i = 0; i < w; ++i) {
        const Color32 c = line[i];
        dst[i] = (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | Uint32(c.b);
      }
    }
    SDL_UnlockTexture(m_texture);
  }

  SDL_Texture* texture() const { return m_texture; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  FilterMode filter() const { return m_filter; }
  void SetFilter(FilterMode mode) {
    m_filter = mode;
    SDL_SetTextureScaleMode(m_texture, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }

 private:
  std::weak_ptr<SdlRenderBackend::RendererHandle> m_renderer;
  const void* m_owner;
  SDL_Texture* m_texture;
  int m_width;
  int m_height;
  FilterMode m_filter = FilterMode::Bilinear;
};

SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::Attach(SDL_Renderer* renderer) {
  m_renderer = std::make_shared<RendererHandle>();
  m_renderer->renderer = renderer;
  RefreshSize();
}

void SdlRenderBackend::Detach() { m_renderer.reset(); }

void SdlRenderBackend::RefreshSize() {
  if (!renderer()) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer(), &w, &h) == 0) {
    m_width = w;
    m_height = h;
  }
}

void SdlRenderBackend::BeginFrame() {
  RefreshSize();
  SDL_RenderSetClipRect(renderer(), nullptr);
}

void SdlRenderBackend::Clear(const Color& color) {
  SDL_Color c = ToSdlColor(color);
  SDL_SetRenderDrawColor(renderer(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer());
}

SDL_Texture* SdlRenderBackend::Prepare(const Texture2D& texture) {
  if (texture.width() <= 0 || texture.height() <= 0 || !renderer()) return nullptr;
  auto* gpu = dynamic_cast<SdlGpuTexture*>(texture.gpuTexture());
  if (!gpu || gpu->owner() != this || !gpu->usable() || gpu->width() != texture.width() ||
      gpu->height() != texture.height()) {
    SDL_Texture* sdl = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         texture.width(), texture.height());
    if (!sdl) {
      Log::Error(std::string("render: cannot create a texture: ") + SDL_GetError());
      return nullptr;
    }
    auto fresh = std::make_unique<SdlGpuTexture>(m_renderer, this, sdl, texture.width(), texture.height());
    fresh->Upload(texture, 0, 0, texture.width(), texture.height());
    fresh->SetFilter(texture.filterMode);
    gpu = fresh.get();
    texture.SetGpuTexture(std::move(fresh));
  }
  if (gpu->filter() != texture.filterMode) gpu->SetFilter(texture.filterMode);
  return gpu->texture();
}

void SdlRenderBackend::SetBlend(SDL_Texture* texture, BlendMode blend, const Color& tint) {
  SDL_Color c = ToSdlColor(tint);
  SDL_SetTextureBlendMode(texture, ToSdl(blend));
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

void SdlRenderBackend::DrawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend) {
  SDL_Texture* sdl = texture ? Prepare(*texture) : nullptr;
  if (texture && !sdl) return;

  const Vector2 c0 = quad.corners[0];
  Vector2 ex = quad.corners[1] - c0;
  Vector2 ey = quad.corners[3] - c0;
  float w = SnapSize(ex.magnitude()), h = SnapSize(ey.magnitude());
  float cross = ex.x * ey.y - ex.y * ey.x;
  bool rectangle = std::fabs(Vector2::Dot(ex, ey)) <= 1e-3f * w * h && w > 0.0f && h > 0.0f;

  if (rectangle) {
    bool mirrored = cross < 0.0f;
    Vector2 axis = mirrored ? ex * -1.0f : ex;
    float angle = Units::RadiansToDegrees(std::atan2(axis.y, axis.x));
    Vector2 center = c0 + (ex + ey) * 0.5f;
    SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    bool straight = std::fabs(angle) < 0.01f && !mirrored;
    if (!sdl) {
      if (straight) {
        SDL_Color c = ToSdlColor(quad.color);
        SDL_SetRenderDrawBlendMode(renderer(), ToSdl(blend));
        SDL_SetRenderDrawColor(renderer(), c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer(), &dst);
        return;
      }
    } else {
      const Rect& s = quad.source;
      SDL_Rect src{int(std::lround(s.x)), int(std::lround(float(texture->height()) - s.yMax())),
                   int(std::lround(s.width)), int(std::lround(s.height))};
      SetBlend(sdl, blend, quad.color);
      if (straight) {
        SDL_RenderCopyF(renderer(), sdl, &src, &dst);
      } else {
        SDL_RenderCopyExF(renderer(), sdl, &src, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      }
      return;
    }
  }

  // Skewed, degenerate or rotated solid quads: two triangles.
  Vertex2D v[4];
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (texture) {
    u0 = quad.source.x / float(texture->width());
    u1 = quad.source.xMax() / float(texture->width());
    v0 = quad.source.y / float(texture->height());
    v1 = quad.source.yMax() / float(texture->height());
  }
  v[0] = {quad.corners[0], quad.color, {u0, v1}};
  v[1] = {quad.corners[1], quad.color, {u1, v1}};
  v[2] = {quad.corners[2], quad.color, {u1, v0}};
  v[3] = {quad.corners[3], quad.color, {u0, v0}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, kIndices, blend);
}

void SdlRenderBackend::DrawTriangles(const Texture2D* texture, std::span<const Vertex2D> vertices,
                                     std::span<const int> indices, BlendMode blend) {
  SDL_Texture* sdl = texture ? Prepare(*texture) : nullptr;
  if (texture && !sdl) return;
  if (vertices.empty() || indices.size() < 3) return;
  for (int index : indices) {
    if (index < 0 || std::size_t(index) >= vertices.size()) {
      Log::Error("render: triangle index outside the vertex list");
      return;
    }
  }
  m_vertexScratch.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex2D& src = vertices[i];
    m_vertexScratch[i] = {{src.position.x, src.position.y}, ToSdlColor(src.color), {src.uv.x, 1.0f - src.uv.y}};
  }
  if (sdl) {
    SetBlend(sdl, blend, Color::white());
  } else {
    SDL_SetRenderDrawBlendMode(renderer(), ToSdl(blend));
  }
  SDL_RenderGeometry(renderer(), sdl, m_vertexScratch.data(), int(m_vertexScratch.size()), indices.data(),
                     int(indices.size() - indices.size() % 3));
}

void SdlRenderBackend::SetClipRect(const std::optional<Rect>& rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer(), nullptr);
    return;
  }
  int x0 = int(std::floor(rect->x)), y0 = int(std::floor(rect->y));
  int x1 = int(std::ceil(rect->xMax())), y1 = int(std::ceil(rect->yMax()));
  SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(renderer(), &clip);
}

std::optional<std::vector<Color32>> SdlRenderBackend::ReadPixels(int x, int y, int w, int h) {
  if (!renderer() || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > m_width || y + h > m_height) {
    return std::nullopt;
  }
  std::vector<Color32> out(std::size_t(w) * std::size_t(h));
  SDL_Rect rect{x, y, w, h};
  if (SDL_RenderReadPixels(renderer(), &rect, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) {
    Log::Error(std::string("render: reading the screen failed: ") + SDL_GetError());
    return std::nullopt;
  }
  return out;
}

}  // namespace engine
