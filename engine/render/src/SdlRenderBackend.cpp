#include "SdlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Units.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/MipChain.h"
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

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

SdlRenderBackend::RendererHandle::~RendererHandle() {
  if (renderer) SDL_DestroyRenderer(renderer);
}

/// The ARGB8888 copies of one texture's mip levels on one SDL renderer. A level is made on the
/// first draw that picks it, so a picture only ever shown small never holds its full size here.
class SdlGpuTexture : public GpuTexture {
 public:
  SdlGpuTexture(std::weak_ptr<SdlRenderBackend::RendererHandle> renderer, const void* owner, int w, int h)
      : m_renderer(std::move(renderer)), m_owner(owner), m_width(w), m_height(h) {}
  ~SdlGpuTexture() override {
    // A renderer that is gone has freed its textures already.
    if (m_renderer.expired()) return;
    for (const LevelCopy& level : m_levels)
      if (level.texture) SDL_DestroyTexture(level.texture);
    DropScaledCopies();
  }

  const void* owner() const override { return m_owner; }
  /// False once its renderer is gone (the backend was resized or closed).
  bool usable() const { return !m_renderer.expired(); }
  int width() const { return m_width; }
  int height() const { return m_height; }

  void Upload(const Texture2D& texture, int x, int y, int w, int h) override {
    if (m_renderer.expired()) return;
    DropScaledCopies();
    for (std::size_t k = 1; k < m_levels.size(); ++k) m_levels[k].stale = true;
    if (!m_levels.empty() && m_levels[0].texture) Write(m_levels[0], texture.data(), x, y, w, h);
  }

  /// Level `k` (0 = the texture itself), made or refreshed as needed; null when SDL refuses.
  SDL_Texture* Level(const Texture2D& texture, int k, SDL_Renderer* renderer) {
    if (std::size_t(k) >= m_levels.size()) m_levels.resize(std::size_t(k) + 1);
    LevelCopy& level = m_levels[std::size_t(k)];
    if (!level.texture) {
      int w = m_width, h = m_height;
      for (int i = 0; i < k; ++i) w = std::max(1, w / 2), h = std::max(1, h / 2);
      level.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
      if (!level.texture) {
        Log::Error(std::string("render: cannot create a texture: ") + SDL_GetError());
        return nullptr;
      }
      level.width = w;
      level.height = h;
      level.stale = true;
    }
    if (level.stale) {
      // Only now are the pixels needed (decoding a picture that let them go).
      const Color32* pixels = k > 0 ? texture.mipChain().level(k).pixels.data() : texture.data();
      DropScaledCopies();
      Write(level, pixels, 0, 0, level.width, level.height);
      level.stale = false;
      // The copy here is what draws need: an unedited picture can decode its pixels again, and
      // any texture can make its smaller copies again.
      if (!texture.ReleasePixels()) texture.ReleaseMipChain();
    }
    const SDL_ScaleMode mode = texture.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (level.mode != mode) {
      SDL_SetTextureScaleMode(level.texture, mode);
      level.mode = mode;
    }
    return level.texture;
  }

  /// Whether level `k`'s copy is fully opaque, so blending it changes nothing; false until made.
  bool Opaque(int k) const { return std::size_t(k) < m_levels.size() && m_levels[std::size_t(k)].texture && m_levels[std::size_t(k)].opaque; }

  /// Level `k`'s block `src` stretched to w x h, for a draw repeated unchanged from the frame
  /// before; null on a first sighting (the caller draws it scaled itself) or when SDL refuses.
  /// The copy is what SDL's software renderer makes, and throws away, for each scaled draw with
  /// blending or a tint: kept, the same frame costs a plain blit instead of a stretch.
  SDL_Texture* ScaledCopy(int k, SDL_Texture* levelTexture, const SDL_Rect& src, int w, int h, std::uint64_t frame,
                          SDL_Renderer* renderer) {
    // Copies not drawn in the frame before go: a camera zooming or a sprite growing leaves none.
    std::erase_if(m_scaled, [&](const Scaled& c) {
      if (c.lastFrame + 1 >= frame) return false;
      if (c.texture) SDL_DestroyTexture(c.texture);
      return true;
    });
    auto same = [&](const Scaled& c) {
      return c.level == k && c.src.x == src.x && c.src.y == src.y && c.src.w == src.w && c.src.h == src.h &&
             c.width == w && c.height == h;
    };
    auto it = std::find_if(m_scaled.begin(), m_scaled.end(), same);
    if (it == m_scaled.end()) {
      if (m_scaled.size() < kMaxScaledCopies) m_scaled.push_back({k, src, w, h, frame, nullptr});
      return nullptr;
    }
    it->lastFrame = frame;
    if (!it->texture) it->texture = Stretch(levelTexture, src, w, h, renderer);
    return it->texture;
  }

 private:
  static constexpr std::size_t kMaxScaledCopies = 4;
  struct Scaled {
    int level;
    SDL_Rect src;
    int width;
    int height;
    std::uint64_t lastFrame;
    SDL_Texture* texture;
  };

  // The stretch SDL's software renderer does before blending: linear, no blend, no tint.
  static SDL_Texture* Stretch(SDL_Texture* levelTexture, const SDL_Rect& src, int w, int h, SDL_Renderer* renderer) {
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(levelTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(levelTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(levelTexture, 255);
    // Back on the screen, SDL restores the screen's clip rectangle and viewport by itself.
    const bool drawn = SDL_SetRenderTarget(renderer, copy) == 0 && SDL_RenderCopy(renderer, levelTexture, &src, nullptr) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (drawn) return copy;
    SDL_DestroyTexture(copy);
    return nullptr;
  }

  void DropScaledCopies() {
    for (const Scaled& c : m_scaled)
      if (c.texture) SDL_DestroyTexture(c.texture);
    m_scaled.clear();
  }

  struct LevelCopy {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool stale = true;
    // Every pixel of the copy fully opaque (unknown after a partial write over other pixels).
    bool opaque = false;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
  };

  // Copies the block x, y, w, h of `pixels` (the level's own size, bottom row first) into it.
  void Write(LevelCopy& level, const Color32* pixels, int x, int y, int w, int h) {
    x = std::clamp(x, 0, level.width);
    y = std::clamp(y, 0, level.height);
    w = std::min(w, level.width - x);
    h = std::min(h, level.height - y);
    if (w <= 0 || h <= 0) return;
    m_scratch.resize(std::size_t(w) * std::size_t(h));
    std::uint8_t alphas = 0xff;
    for (int row = 0; row < h; ++row) {
      Uint32* dst = m_scratch.data() + std::size_t(row) * std::size_t(w);
      const Color32* line = pixels + std::size_t(y + h - 1 - row) * std::size_t(level.width) + std::size_t(x);
      for (int i = 0; i < w; ++i) {
        const Color32 c = line[i];
        alphas &= c.a;
        dst[i] = (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | Uint32(c.b);
      }
    }
    const bool whole = x == 0 && y == 0 && w == level.width && h == level.height;
    level.opaque = alphas == 0xff && (whole || level.opaque);
    SDL_Rect rect{x, level.height - (y + h), w, h};
    if (SDL_UpdateTexture(level.texture, &rect, m_scratch.data(), w * 4) != 0)
      Log::Error(std::string("render: texture upload failed: ") + SDL_GetError());
  }

  std::weak_ptr<SdlRenderBackend::RendererHandle> m_renderer;
  const void* m_owner;
  int m_width;
  int m_height;
  std::vector<LevelCopy> m_levels;
  std::vector<Scaled> m_scaled;
  std::vector<Uint32> m_scratch;
};

SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::Attach(SDL_Renderer* renderer) {
  m_renderer = std::make_shared<RendererHandle>();
  m_renderer->renderer = renderer;
  SDL_RendererInfo info{};
  m_software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
               (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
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
  m_clip.reset();
  ++m_frame;
}

void SdlRenderBackend::Clear(const Color& color) {
  SDL_Color c = ToSdlColor(color);
  SDL_SetRenderDrawColor(renderer(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer());
}

SdlGpuTexture* SdlRenderBackend::CopiesOf(const Texture2D& texture) {
  auto* gpu = dynamic_cast<SdlGpuTexture*>(texture.gpuTexture());
  if (!gpu || gpu->owner() != this || !gpu->usable() || gpu->width() != texture.width() ||
      gpu->height() != texture.height()) {
    auto fresh = std::make_unique<SdlGpuTexture>(m_renderer, this, texture.width(), texture.height());
    gpu = fresh.get();
    texture.SetGpuTexture(std::move(fresh));
  }
  return gpu;
}

SDL_Texture* SdlRenderBackend::Prepare(const Texture2D& texture, int level) {
  if (texture.width() <= 0 || texture.height() <= 0 || !renderer()) return nullptr;
  return CopiesOf(texture)->Level(texture, std::clamp(level, 0, texture.mipLevelCount() - 1), renderer());
}

SDL_Texture* SdlRenderBackend::KeptStretch(const Texture2D& texture, int level, SDL_Texture* levelTexture,
                                           const SDL_Rect& src, const SDL_Rect& dst) {
  if (!m_software || texture.filterMode == FilterMode::Point || (src.w == dst.w && src.h == dst.h)) return nullptr;
  // SDL stretches clipped draws by another route; only whole ones may take the kept copy.
  const SDL_Rect bounds = m_clip ? *m_clip : SDL_Rect{0, 0, m_width, m_height};
  if (dst.x < std::max(0, bounds.x) || dst.y < std::max(0, bounds.y) ||
      dst.x + dst.w > std::min(m_width, bounds.x + bounds.w) || dst.y + dst.h > std::min(m_height, bounds.y + bounds.h))
    return nullptr;
  return CopiesOf(texture)->ScaledCopy(std::clamp(level, 0, texture.mipLevelCount() - 1), levelTexture, src, dst.w,
                                       dst.h, m_frame, renderer());
}

void SdlRenderBackend::SetBlend(SDL_Texture* texture, BlendMode blend, const Color& tint) {
  SDL_Color c = ToSdlColor(tint);
  SDL_SetTextureBlendMode(texture, ToSdl(blend));
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

void SdlRenderBackend::DrawQuad(const Texture2D* texture, const Quad& quad, BlendMode blend) {
  if (texture && (texture->width() <= 0 || texture->height() <= 0)) return;
  const Vector2 c0 = quad.corners[0];
  Vector2 ex = quad.corners[1] - c0;
  Vector2 ey = quad.corners[3] - c0;
  float w = SnapSize(ex.magnitude()), h = SnapSize(ey.magnitude());
  float cross = ex.x * ey.y - ex.y * ey.x;
  bool rectangle = std::fabs(Vector2::Dot(ex, ey)) <= 1e-3f * w * h && w > 0.0f && h > 0.0f;
  const Rect& s = quad.source;
  const int level = texture && s.width > 0.0f && s.height > 0.0f
                        ? MipChain::LevelForScale(std::min(w / s.width, h / s.height), texture->mipLevelCount())
                        : 0;

  if (rectangle) {
    bool mirrored = cross < 0.0f;
    Vector2 axis = mirrored ? ex * -1.0f : ex;
    float angle = Units::RadiansToDegrees(std::atan2(axis.y, axis.x));
    bool straight = std::fabs(angle) < 0.01f && !mirrored;
    if (straight) {
      // Edges on whole pixels: quads that share an edge meet without a seam or an overlap, and
      // every renderer covers the same pixels.
      const int x0 = int(std::lround(c0.x)), y0 = int(std::lround(c0.y));
      const SDL_Rect dst{x0, y0, int(std::lround(quad.corners[2].x)) - x0, int(std::lround(quad.corners[2].y)) - y0};
      if (dst.w <= 0 || dst.h <= 0) return;
      if (!texture) {
        SDL_Color c = ToSdlColor(quad.color);
        SDL_SetRenderDrawBlendMode(renderer(), ToSdl(blend));
        SDL_SetRenderDrawColor(renderer(), c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer(), &dst);
        return;
      }
      SDL_Texture* sdl = Prepare(*texture, level);
      if (!sdl) return;
      const SDL_Rect src = SourceAtLevel(*texture, sdl, s);
      // An opaque picture with an opaque tint covers its rectangle whatever the blend: copied
      // without blending, the pixels come out the same, sooner.
      if (blend == BlendMode::Alpha && ToByte(quad.color.a) == 255 &&
          CopiesOf(*texture)->Opaque(std::clamp(level, 0, texture->mipLevelCount() - 1)))
        blend = BlendMode::Opaque;
      if (SDL_Texture* kept = KeptStretch(*texture, level, sdl, src, dst)) {
        SetBlend(kept, blend, quad.color);
        SDL_RenderCopy(renderer(), kept, nullptr, &dst);
        return;
      }
      SetBlend(sdl, blend, quad.color);
      SDL_RenderCopy(renderer(), sdl, &src, &dst);
      return;
    }
    if (texture) {
      SDL_Texture* sdl = Prepare(*texture, level);
      if (!sdl) return;
      Vector2 center = c0 + (ex + ey) * 0.5f;
      SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
      const SDL_Rect src = SourceAtLevel(*texture, sdl, s);
      SetBlend(sdl, blend, quad.color);
      SDL_RenderCopyExF(renderer(), sdl, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      return;
    }
  }

  // Skewed, degenerate or rotated solid quads: two triangles.
  Vertex2D v[4];
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (texture) {
    u0 = s.x / float(texture->width());
    u1 = s.xMax() / float(texture->width());
    v0 = s.y / float(texture->height());
    v1 = s.yMax() / float(texture->height());
  }
  v[0] = {quad.corners[0], quad.color, {u0, v1}};
  v[1] = {quad.corners[1], quad.color, {u1, v1}};
  v[2] = {quad.corners[2], quad.color, {u1, v0}};
  v[3] = {quad.corners[3], quad.color, {u0, v0}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, kIndices, blend);
}

SDL_Rect SdlRenderBackend::SourceAtLevel(const Texture2D& texture, SDL_Texture* level, const Rect& s) {
  int lw = texture.width(), lh = texture.height();
  SDL_QueryTexture(level, nullptr, nullptr, &lw, &lh);
  const float fx = float(lw) / float(texture.width()), fy = float(lh) / float(texture.height());
  const int x0 = int(std::lround(s.x * fx)), x1 = int(std::lround(s.xMax() * fx));
  const int top = int(std::lround((float(texture.height()) - s.yMax()) * fy));
  const int bottom = int(std::lround((float(texture.height()) - s.y) * fy));
  return {x0, top, std::max(1, x1 - x0), std::max(1, bottom - top)};
}

void SdlRenderBackend::DrawTriangles(const Texture2D* texture, std::span<const Vertex2D> vertices,
                                     std::span<const int> indices, BlendMode blend) {
  if (vertices.empty() || indices.size() < 3) return;
  for (int index : indices) {
    if (index < 0 || std::size_t(index) >= vertices.size()) {
      Log::Error("render: triangle index outside the vertex list");
      return;
    }
  }
  SDL_Texture* sdl = nullptr;
  if (texture) {
    if (texture->width() <= 0 || texture->height() <= 0) return;
    // The mesh's shrink: screen area over texel area, summed over its triangles.
    double screen = 0.0, texels = 0.0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vertex2D& a = vertices[std::size_t(indices[i])];
      const Vertex2D& b = vertices[std::size_t(indices[i + 1])];
      const Vertex2D& c = vertices[std::size_t(indices[i + 2])];
      screen += std::fabs(double(Cross(b.position - a.position, c.position - a.position)));
      texels += std::fabs(double(Cross(b.uv - a.uv, c.uv - a.uv)));
    }
    texels *= double(texture->width()) * double(texture->height());
    const float scale = texels > 0.0 ? float(std::sqrt(screen / texels)) : 1.0f;
    sdl = Prepare(*texture, MipChain::LevelForScale(scale, texture->mipLevelCount()));
    if (!sdl) return;
  }
  m_vertexScratch.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex2D& src = vertices[i];
    // SDL refuses a whole textured mesh when one uv leaves [0, 1], which rounding at a tile's edge
    // does by a hair.
    const float u = std::clamp(src.uv.x, 0.0f, 1.0f), v = std::clamp(src.uv.y, 0.0f, 1.0f);
    m_vertexScratch[i] = {{src.position.x, src.position.y}, ToSdlColor(src.color), {u, 1.0f - v}};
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
    m_clip.reset();
    return;
  }
  int x0 = int(std::floor(rect->x)), y0 = int(std::floor(rect->y));
  int x1 = int(std::ceil(rect->xMax())), y1 = int(std::ceil(rect->yMax()));
  SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(renderer(), &clip);
  m_clip = clip;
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
