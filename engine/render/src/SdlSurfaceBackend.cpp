/*
 * Renders offscreen into a memory surface. The factory checks the size, then Open builds the
 * surface and its software renderer and hands the renderer to the base class, which does the
 * drawing. The surface stays owned here and has to outlive the renderer that writes to it.
 */
#include <string>

#include "SdlRenderBackend.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

/// Draws into a plain memory surface through SDL's software renderer. Neither needs the video
/// subsystem, so this works with no display at all.
class SdlSurfaceBackend : public SdlRenderBackend {
 public:
  ~SdlSurfaceBackend() override {
    // The renderer goes first because it draws into the surface; left to the base class, it would
    // be destroyed after the surface was freed.
    Detach();
    if (m_surface) SDL_FreeSurface(m_surface);
  }

  const char* name() const override { return "software"; }

  bool Open(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
      Log::Error(std::string("render: cannot create an offscreen surface: ") + SDL_GetError());
      return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
      Log::Error(std::string("render: cannot create the software renderer: ") + SDL_GetError());
      SDL_FreeSurface(surface);
      return false;
    }
    // Both new objects exist by now, so a failed Open leaves the old surface and renderer in use.
    Detach();
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = surface;
    Attach(renderer);
    m_width = width;
    m_height = height;
    return true;
  }

  /// Finishes the frame's drawing into the surface.
  void Present() override { SDL_RenderFlush(renderer()); }

  bool Resize(int width, int height) override {
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) return false;
    // An unchanged size keeps the surface and its pixels; another size replaces both surface and
    // renderer.
    if (width == m_width && height == m_height) return true;
    return Open(width, height);
  }

 private:
  SDL_Surface* m_surface = nullptr;
};

}  // namespace

std::unique_ptr<IRenderBackend> CreateSoftwareBackend(int width, int height) {
  if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
    Log::Error("render: offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " outside 1.." +
               std::to_string(Texture2D::kMaxSize));
    return nullptr;
  }
  auto backend = std::make_unique<SdlSurfaceBackend>();
  if (!backend->Open(width, height)) return nullptr;
  return backend;
}

}  // namespace engine
