#pragma once
// Dims and disables a group of UI: switching `uiEnabled` off halves the colour (alpha too) of
// every active graphic under the object and disables the listed components; switching it on again
// doubles exactly those graphics back and enables the components.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace GameUI {

class UIDeactivator : public engine::Component {
 public:
  /// Components switched with the group (buttons, sliders...). Scene data names each by its
  /// object and type, {"path": "Panel/OK", "type": "Button"} (see game/common/FieldRefs.h).
  std::vector<engine::Ref<engine::Component>> components;
  /// The graphics dimmed by the last switch off; empty while enabled.
  std::vector<engine::Ref<engine::Graphic>> affectedGraphics;

  bool uiEnabled() const { return m_uiEnabled; }
  /// A different value runs UpdateUI().
  void SetUiEnabled(bool enabled);
  void UpdateUI();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override { UpdateUI(); }

 private:
  bool m_uiEnabled = true;
};

}  // namespace GameUI
