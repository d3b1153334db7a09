/*
 * Walks an object tree from the root down, setting both kinds of layer on the way.
 */
#include "vehicles/ObjectLayers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Renderer.h"

namespace Vehicles {

void SetObjectLayers(engine::GameObject& root, const std::string& layer, bool activeOnly) {
  // An inactive object ends the walk for its whole subtree.
  if (activeOnly && !root.activeInHierarchy()) return;
  const int index = engine::Layers::NameToLayer(layer);
  // An unknown layer name leaves the object's layer alone, but the sorting layer is still set.
  if (index >= 0) root.SetLayer(index);
  for (auto* r : root.GetComponents<engine::Renderer>()) r->sortingLayerName = layer;
  for (auto& child : root.children()) SetObjectLayers(*child, layer, activeOnly);
}

}  // namespace Vehicles
