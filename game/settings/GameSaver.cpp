#include "settings/GameSaver.h"

#include "engine/core/Log.h"
#include "engine/serialization/FileIO.h"
#include "settings/Utils.h"

namespace GameSettings {

namespace {
// Pause and quit have no caller to hand a failure to: the log is where it goes.
void WriteAndLog(GameSaver& saver) {
  if (auto written = saver.WriteFiles(); !written) engine::Log::Error(written.Error());
}
}  // namespace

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

engine::Result<void> GameSaver::WriteFiles() {
  if (files.empty()) return engine::Result<void>::Ok();
  const std::string& folder = Utils::settingsFolderPath();
  // An empty folder would turn "{folder}/{name}" into a path at the file system's root.
  if (folder.empty())
    return engine::Result<void>::Fail("GameSaver: the platform gives no data folder; nothing was written.");
  for (const auto& [name, bytes] : files) {
    const std::string path = folder + "/" + name;
    if (auto written = engine::WriteFileAtomically(path, bytes); !written)
      return engine::Result<void>::Fail("GameSaver: " + written.Error());
  }
  return engine::Result<void>::Ok();
}

void GameSaver::OnApplicationPause(bool) { WriteAndLog(*this); }

void GameSaver::OnApplicationQuit() { WriteAndLog(*this); }

}  // namespace GameSettings
