#pragma once
// One button of the language screen: a click on the Button of its object picks language number
// `language` (0 english, 1 portuguese, 2 spanish) through the SetLanguageMenu above it.

#include "engine/core/Component.h"

namespace GameUI {

class LanguageButton : public engine::Component {
 public:
  int language = 0;

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  /// Wires the object's Button; a missing Button or menu is logged.
  void Awake() override;
};

}  // namespace GameUI
