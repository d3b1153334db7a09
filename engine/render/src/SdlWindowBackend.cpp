/*
 * Opens an on-screen window and gives its renderer to the shared SDL drawing code. Open starts
 * video, then creates the window, then the renderer, and the destructor undoes whatever part of
 * that succeeded, in reverse order.
 */
#include <string>

#include "SdlRenderBackend.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackends.h"

namespace engine {

namespace {

/// A resizable SDL window; accelerated renderer when available, software otherwise.
class SdlWindowBackend : public SdlRenderBackend {
 public:
  ~SdlWindowBackend() override {
    Detach();
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  const char* name() const override { return m_software ? "window (software)" : "window"; }

  bool Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("render: cannot start SDL video: ") + SDL_GetError());
      return false;
    }
    // Set only after a successful start, so the destructor's quit is matched by an init.
    m_videoStarted = true;
    // No high-DPI backing store: mouse coordinates then match the renderer's pixels.
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!m_window) {
      Log::Error(std::string("render: cannot open a window: ") + SDL_GetError());
      return false;
    }
    Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (!options.software) renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Reached both when software was asked for and when the accelerated renderer failed; vsync is
    // not requested on this path.
    if (!renderer) {
      m_software = true;
      renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
      Log::Error(std::string("render: cannot create a renderer for the window: ") + SDL_GetError());
      return false;
    }
    Attach(renderer);
    return true;
  }

  void Present() override { SDL_RenderPresent(renderer()); }
  // Refuses every size; BeginFrame reads the renderer's output size instead, so a window resized
  // by the user is followed from the next frame.
  bool Resize(int, int) override { return false; }

 private:
  SDL_Window* m_window = nullptr;
  bool m_videoStarted = false;
  // Read only by name(); the base class has its own private flag, which Attach sets from the
  // renderer's info.
  bool m_software = false;
};

}  // namespace

std::unique_ptr<IRenderBackend> CreateWindowBackend(const WindowOptions& options) {
  auto backend = std::make_unique<SdlWindowBackend>();
  if (!backend->Open(options)) return nullptr;
  return backend;
}

}  // namespace engine
