#include "vehicles/effects/BottomLightsController.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"

namespace Vehicles::Effects {

void BottomLightsController::Deserialize(const engine::FieldReader& r) {
  std::vector<std::string> names;
  r.Read("floorLayer", names);
  for (const auto& name : names) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer < 0)
      r.Warn("floorLayer", "no layer \"" + name + "\"");
    else
      floorLayer |= 1 << layer;
  }
}

void BottomLightsController::LateUpdate() {
  // Only a drawn frame shows where the glow lies: a run without a render system casts no ray.
  if (!engine::RenderSystem::Current()) return;
  engine::Transform* parent = transform().parent();
  const engine::Vector3 from = parent ? parent->position() : transform().position();
  // A ray that hits nothing leaves the hit point at the zero point, as the ray reports it.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast({from.x, from.y}, {0.0f, -1.0f}, kRayLength, floorLayer);
  transform().SetPosition({hit.point.x, hit.point.y, 0.0f});
  transform().SetUp(engine::Vector3::up());
}

}  // namespace Vehicles::Effects
