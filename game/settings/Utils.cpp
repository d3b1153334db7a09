#include "settings/Utils.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace GameSettings {

namespace {
// The application's data folder as the engine context knows it (the app installs the one its
// --data-dir option shaped), else the platform's default; created so files can be written.
std::string PlatformDataFolder() {
  engine::Engine* e = engine::Engine::TryCurrent();
  const engine::DataFolder* installed = e ? e->FindService<engine::DataFolder>() : nullptr;
  const engine::DataFolder folder = installed ? *installed : engine::DataFolder();
  const auto path = folder.Ensure();
  if (!path) {
    engine::Log::Error(path.Error());
    return {};
  }
  return path->string();
}
}  // namespace

const std::string& Utils::settingsFolderPath() {
  if (m_settingsFolderPath.empty()) m_settingsFolderPath = PlatformDataFolder();
  return m_settingsFolderPath;
}

}  // namespace GameSettings
