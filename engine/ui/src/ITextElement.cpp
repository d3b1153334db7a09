/*
 * Collects the components under a root that implement ITextElement, testing each one with a
 * dynamic_cast.
 */
#include "engine/ui/ITextElement.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

std::vector<ITextElement*> GetTextElementsInChildren(const GameObject& root, bool includeInactive) {
  std::vector<ITextElement*> out;
  for (Component* c : root.GetComponentsInChildren<Component>(includeInactive))
    if (auto* t = dynamic_cast<ITextElement*>(c)) out.push_back(t);
  return out;
}

}  // namespace engine
