/*
 * Makes a list of objects follow the car's light state. Start destroys the component outside the
 * race scene and otherwise finds the car; Update compares each object with the car and switches
 * only those that differ.
 */
#include "vehicles/effects/CarLight.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Transform.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/effects/ObjectPaths.h"

namespace Vehicles::Effects {

void CarLight::Deserialize(const engine::FieldReader& r) {
  ReadTransforms(r, "lightObjects", lightObjects);
}

void CarLight::Start() {
  if (engine::Engine::Current().scenes().activeSceneName() != kRaceScene) {
    engine::Object::Destroy(this);
    return;
  }
  carBehavior = GetComponentInParent<Car::CarBehavior>();
}

void CarLight::Update() {
  // The destruction asked for in Start may still be pending when Update runs.
  if (destroyPending() || !carBehavior) return;
  const bool on = carBehavior->lightEnabled();
  for (engine::Transform* t : lightObjects)
    if (t && t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
}

}  // namespace Vehicles::Effects
