#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Vehicles {

/// Puts `root` and its descendants on the layer named `layer` and sets the drawing (sorting)
/// layer of their sprite renderers to the same name. With activeOnly, inactive objects are
/// left as they are.
void SetObjectLayers(engine::GameObject& root, const std::string& layer, bool activeOnly);

}  // namespace Vehicles
