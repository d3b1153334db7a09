#pragma once
// Where the game keeps its own files (the car tuning files).

#include <functional>
#include <string>

namespace GameSettings {

class Utils {
 public:
  /// The application's persistent data folder, read from the platform once and then cached.
  /// Nothing is appended to the platform's path.
  static const std::string& settingsFolderPath();

  /// Forgets the cached folder, so the next read asks the platform again (tests, a new engine).
  static void ResetSettingsFolderPath() { m_settingsFolderPath.clear(); }

 private:
  static inline std::string m_settingsFolderPath;
};

}  // namespace GameSettings
