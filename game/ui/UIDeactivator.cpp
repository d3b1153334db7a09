/*
 * Scales graphics' colours by a half or by two and passes the switch's state on to the listed
 * components; affectedGraphics remembers between UpdateUI calls which graphics to scale back.
 */
#include "ui/UIDeactivator.h"

#include "engine/core/FieldReader.h"
#include "common/FieldRefs.h"

namespace GameUI {

void UIDeactivator::Deserialize(const engine::FieldReader& reader) {
  reader.Read("m_uiEnabled", m_uiEnabled);
  game::ReadRefArray(reader, "components", components);
}

void UIDeactivator::SetUiEnabled(bool enabled) {
  if (enabled == m_uiEnabled) return;
  m_uiEnabled = enabled;
  UpdateUI();
}

void UIDeactivator::UpdateUI() {
  if (m_uiEnabled) {
    for (const auto& g : affectedGraphics)
      if (g) g->color = g->color * 2.0f;
    affectedGraphics.clear();
  } else {
    for (engine::Graphic* g : GetComponentsInChildren<engine::Graphic>()) {
      // One entry per dimming: a graphic dimmed twice is listed twice, so it is doubled twice on
      // the way back.
      affectedGraphics.emplace_back(g);
      g->color = g->color * 0.5f;
    }
  }
  for (const auto& c : components)
    if (c) c->SetEnabled(m_uiEnabled);
}

}  // namespace GameUI
