#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "modes/LanOptions.h"

namespace engine {
class Engine;
}

namespace app {

struct WindowRun {
  std::string scene;
  /// Preferences and car files; the user's data folder when empty.
  std::filesystem::path dataDir;
  int width = 1280;
  int height = 720;
  /// When set, runs each frame itself (fixed frames, paced to real time) until it returns false;
  /// else the loop runs frames of the time that passed.
  std::function<bool(engine::Engine&)> step;
  /// When set, runs once the engine exists and before the scene loads; false (with its reason on
  /// the error stream) ends the run with exit code 2.
  std::function<bool(std::ostream&)> prepare;
  /// Where the multiplayer lobby meets the other phone.
  LanOptions lan;
};

/// Whether a window can be seen: a real display, not one of SDL's invisible drivers; else
/// `reason` says why not.
bool HasDisplay(std::string& reason);

/// Runs the scene in a resizable window at the display's refresh rate until the window is closed
/// or the scene asks to quit (the demo does on Escape). Returns 0, or non-zero with a line on
/// `err` when no window can be opened (no display) or the scene does not exist.
int RunWindow(const WindowRun& run, std::ostream& err);

}  // namespace app
