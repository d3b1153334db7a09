#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

struct WindowOptions {
  std::string title = "Drag Race";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool vsync = true;
  /// Skip the accelerated renderer (it is also the fallback when acceleration fails).
  bool software = false;
};

/// An SDL window with an SDL renderer. Null, with a logged reason, when no window can be opened.
std::unique_ptr<IRenderBackend> CreateWindowBackend(const WindowOptions& options = {});

/// An offscreen software surface (no display needed) for screenshots and pixel tests.
/// Null, with a logged reason, for sizes outside 1..8192.
std::unique_ptr<IRenderBackend> CreateSoftwareBackend(int width, int height);

}  // namespace engine
