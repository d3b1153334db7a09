#pragma once
// Reading a list of object paths (from the template root) into transforms, for the effects that
// switch several objects.

#include <string_view>
#include <vector>

namespace engine {
class FieldReader;
class Transform;
}  // namespace engine

namespace Vehicles::Effects {

/// Appends the transform of every path in the array `key`; a path to nothing is warned about and
/// left out.
void ReadTransforms(const engine::FieldReader& reader, std::string_view key, std::vector<engine::Transform*>& out);

}  // namespace Vehicles::Effects
