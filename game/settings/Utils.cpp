#include "settings/Utils.h"

#include <cstdlib>
#include <filesystem>

namespace GameSettings {

namespace {
// Until the platform module gives the data folder: $XDG_DATA_HOME/dragrace, else
// ~/.local/share/dragrace, created on first use.
std::string PlatformDataFolder() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".local" / "share";
  else
    return {};
  std::error_code ec;
  std::filesystem::create_directories(base / "dragrace", ec);
  return (base / "dragrace").string();
}
}  // namespace

const std::string& Utils::settingsFolderPath() {
  if (m_settingsFolderPath.empty()) m_settingsFolderPath = PlatformDataFolder();
  return m_settingsFolderPath;
}

}  // namespace GameSettings
