#pragma once
// The game's engine as the application's modes run it: the game on an engine set-up, with the
// application's own scenes registered, and the scene a run starts with.

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"

namespace app {

/// The scene a run starts with when none is asked for: the boot scene, which hands over to the
/// language choice on the first launch and to the main menu after that.
inline constexpr const char* kStartScene = "boot";

/// Registers the types of the scenes' controllers (done by AppEngine too; repeating is harmless).
void RegisterAppScenes();
/// Empty when `name` is a registered scene, else a message that lists the known scenes.
std::string UnknownScene(const std::string& name);

class AppEngine {
 public:
  /// Builds the game on `setup` in a new engine, which becomes the current one.
  explicit AppEngine(engine::EngineSetup setup);

  engine::Engine& engine() { return m_engine; }

  /// Loads a registered scene; false, with a line on `err` that lists the known scenes, when
  /// there is no such scene.
  bool LoadScene(const std::string& name, std::ostream& err);

 private:
  engine::Engine m_engine;
};

/// The preference store a run with `dataDir` keeps: the folder's file when a folder is given,
/// else `withoutFolder`.
engine::StoreChoice StoreFor(const std::filesystem::path& dataDir, engine::StoreChoice withoutFolder);

}  // namespace app
