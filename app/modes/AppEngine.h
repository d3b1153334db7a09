#pragma once
// The engine as the window and screenshot modes run it: every module's types registered, the
// render, input, UI and audio systems installed, and the fonts taken from the assets folder.

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"

namespace engine {
class IRenderBackend;
class InputSystem;
}  // namespace engine

namespace app {

class AppEngine {
 public:
  /// `useSoundDevice` false plays into the silent backend. A player's run (`playerRun`) keeps its
  /// preferences and car files in the data folder; other runs (screenshots) keep them in memory.
  AppEngine(std::unique_ptr<engine::IRenderBackend> backend, bool useSoundDevice, bool playerRun = false);

  /// The data folder given on the command line (--data-dir); empty for the user's own.
  static void SetDataFolderOverride(std::string dir) { s_dataDir = std::move(dir); }

  engine::Engine& engine() { return m_engine; }
  engine::InputSystem& input() { return *m_input; }

  /// Loads a registered scene; false (with a line on `err`) when there is no such scene.
  bool LoadScene(const std::string& name, std::ostream& err);

 private:
  engine::Engine m_engine;
  std::shared_ptr<engine::InputSystem> m_input;
  static inline std::string s_dataDir;
};

}  // namespace app
