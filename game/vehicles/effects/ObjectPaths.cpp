/*
 * Resolves the strings of an array field to objects and appends their transforms in array order.
 */
#include "vehicles/effects/ObjectPaths.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Vehicles::Effects {

void ReadTransforms(const engine::FieldReader& reader, std::string_view key, std::vector<engine::Transform*>& out) {
  reader.ForEach(key, [&](const engine::FieldReader& item, std::size_t) {
    if (!item.node().is_string()) {
      item.Warn("", "expected an object path");
      return;
    }
    // A skipped entry leaves no gap, so positions in `out` can differ from those in the array.
    if (engine::GameObject* go = item.ResolveObject(item.node().get<std::string>()))
      out.push_back(&go->transform());
    else
      item.Warn("", "no such object");
  });
}

}  // namespace Vehicles::Effects
