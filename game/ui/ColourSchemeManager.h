#pragma once
// Colours the UI graphics under its object by their object's tag, from the player's colour scheme
// (the stored "current_colour_scheme", else the settings' default).

#include <memory>

#include "engine/core/Component.h"
#include "ui/ColourScheme.h"

namespace GameUI {

class ColourSchemeManager : public engine::Component {
 public:
  std::shared_ptr<ColourScheme> colourScheme;

  /// Gives every graphic under the object, inactive ones too, its tag's colour; nothing without a
  /// scheme.
  void UpdateColors();

 protected:
  void Awake() override;
};

}  // namespace GameUI
