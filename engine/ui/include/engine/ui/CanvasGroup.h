#pragma once
// Settings for a whole UI subtree: its opacity, whether its widgets react and whether it catches
// pointer events. Groups nest (alphas multiply) unless one ignores its parents.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Deserialize(const FieldReader& reader) override;
};

}  // namespace engine
