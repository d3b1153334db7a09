#pragma once
// Files handed over to be written later: all of them are written whenever the application is
// paused, resumed or quits, each replacing its old copy atomically in the settings folder. One
// writer lives across scene loads; later copies remove themselves.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "settings/ComponentSingleton.h"

namespace GameSettings {

class GameSaver : public ComponentSingleton<GameSaver> {
 public:
  /// File name (no folders) to the bytes to write.
  std::map<std::string, std::vector<std::uint8_t>> files;

  /// Records `bytes` to be written as `fileName` in the settings folder; a second call for the
  /// same name replaces them. A name that is empty or would leave the folder is logged and refused.
  void AddFile(const std::string& fileName, std::vector<std::uint8_t> bytes);

  /// Writes every recorded file (they stay recorded and are written again on the next pass).
  /// The first failure ends the pass and gives the reason; pause and quit log it.
  engine::Result<void> WriteFiles();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace GameSettings
