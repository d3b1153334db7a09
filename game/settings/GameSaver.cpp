#include "settings/GameSaver.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/serialization/FileIO.h"
#include "settings/Utils.h"

namespace GameSettings {

void GameSaver::Awake() {
  if (instance() != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  engine::Engine::Current().scenes().DontDestroyOnLoad(gameObject());
}

void GameSaver::AddFile(const std::string& fileName, std::vector<std::uint8_t> bytes) {
  if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find_first_of("/\\") != std::string::npos) {
    engine::Log::Error("GameSaver: refused the file name \"" + fileName + "\": it must be a plain file name.");
    return;
  }
  files[fileName] = std::move(bytes);
}

void GameSaver::WriteFiles() {
  if (files.empty()) return;
  const std::string& folder = Utils::settingsFolderPath();
  // An empty folder would turn "{folder}/{name}" into a path at the file system's root.
  if (folder.empty()) throw std::runtime_error("GameSaver: the platform gives no data folder; nothing was written.");
  for (const auto& [name, bytes] : files) {
    const std::string path = folder + "/" + name;
    const std::string error = engine::WriteFileAtomically(path, bytes);
    if (!error.empty()) throw std::runtime_error("GameSaver: " + error);
  }
}

void GameSaver::OnApplicationPause(bool) { WriteFiles(); }

void GameSaver::OnApplicationQuit() { WriteFiles(); }

}  // namespace GameSettings
