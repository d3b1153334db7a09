/*
 * Loads a canvas group's opacity, input switches and opt-out from its parent groups by field name.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldReader.h"

namespace engine {

void CanvasGroup::Deserialize(const FieldReader& reader) {
  reader.Read("alpha", alpha);
  reader.Read("interactable", interactable);
  reader.Read("blocksRaycasts", blocksRaycasts);
  reader.Read("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
