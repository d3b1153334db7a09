#pragma once
// The screen shown for a scene not built yet: it names the scene the player asked for, so a button
// to an unfinished screen ends here, with a way back, instead of on a black screen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace GameUI {

class PlaceholderScreen : public engine::Component {
 public:
  /// Receives the name of the scene that is missing.
  engine::Ref<engine::Text> sceneLabel;

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override;
};

}  // namespace GameUI
