#pragma once
// The first-start language screen: each button picks one of the three languages, marks the
// first start as done and goes on to the main menu.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace GameSettings {

class SetLanguageMenu : public engine::Component {
 public:
  /// How the menu changes scene. The scene loader (loading screen) installs itself here; until
  /// then the engine's scene manager loads the scene directly.
  static inline std::function<void(const std::string& sceneName)> loadScene;

  /// Bound to the language buttons: `l` is 0 english, 1 portuguese, 2 spanish. Any other value
  /// is a misconfigured button: logged, nothing changes.
  void SetLanguage(int l);
};

}  // namespace GameSettings
