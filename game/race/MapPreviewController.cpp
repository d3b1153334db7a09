/*
 * Builds a map preview in two stages. Start takes any request left by ShowNext, copies the map's
 * world and applies the hour; the second Update calls SpawnCar, which needs that world for its
 * terrain height. A request is held outside the component, so it can be made before the preview
 * exists, and it is used up by the first Start that finds it.
 */
#include "race/MapPreviewController.h"

#include <optional>
#include <utility>

#include "cameras/VehicleFollow.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "race/DayNightCycle.h"
#include "race/Terrain2D.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "vehicles/car/CarBehavior.h"

namespace {
struct NextPreview {
  std::string mapName;
  float dayFraction = -1.0f;
};
// Function-local storage outlives any one preview; an empty optional means nothing was requested.
std::optional<NextPreview>& Next() {
  static std::optional<NextPreview> next;
  return next;
}
}  // namespace

void MapPreviewController::ShowNext(std::string mapName, float dayFraction) {
  Next() = NextPreview{std::move(mapName), dayFraction};
}

void MapPreviewController::Start() {
  if (auto& next = Next()) {
    // Map and hour fall back separately: a request with an empty name and hour 0.5 keeps the
    // scene's map and changes only the time.
    if (!next->mapName.empty()) mapName = next->mapName;
    if (next->dayFraction >= 0.0f) dayFraction = next->dayFraction;
    // Cleared so that a later preview goes back to its own fields.
    next.reset();
  }
  auto world = engine::Engine::Current().resources().Load<engine::ObjectTemplate>(WorldPath(mapName));
  if (!world) {
    engine::Log::Error("MapPreviewController: there is no map \"" + mapName + "\"");
    return;
  }
  m_world = engine::Instantiate(*world);
  if (!m_world) return;
  auto* cycle = m_world->GetComponentInChildren<DayNightCycle>();
  // A negative fraction skips the call and leaves the hour to the cycle itself.
  if (cycle && dayFraction >= 0.0f) cycle->ApplyTime(dayFraction);
}

void MapPreviewController::Update() {
  // The counter passes 2 only once, so one car at most is spawned; if the world is gone by then,
  // none is.
  if (++m_frames == 2 && m_world) SpawnCar();
}

void MapPreviewController::SpawnCar() {
  auto* terrain = m_world->GetComponentInChildren<Terrain2D>();

  auto& cars = GameSettings::MainSettings::cars();
  // The index comes from data, so it is checked before the cast to an unsigned type, where -1
  // would become a huge index.
  if (car < 0 || car >= static_cast<int>(cars.size())) {
    engine::Log::Error("MapPreviewController: there is no car " + std::to_string(car));
    return;
  }
  auto tpl = cars[static_cast<std::size_t>(car)].vehicleTemplate();
  if (!tpl) return;
  // Without a terrain the ground counts as height 0, and the car is still placed, 0.05 above it.
  const float ground = terrain ? terrain->HeightAt(carX) : 0.0f;
  engine::GameObject* vehicle = engine::Instantiate(*tpl, {carX, ground + 0.05f, 0.0f});
  if (terrain) terrain->vehicle = vehicle;
  // The camera measures the car before its lights go on: the head-light cone is no part of the
  // car the framing sizes are about.
  if (engine::Camera* cam = engine::Camera::main())
    if (auto* follow = cam->GetComponent<Cameras::VehicleFollow>()) {
      follow->SetTarget(&vehicle->transform());
      follow->SnapToTarget();  // the first picture already shows the framed car
    }
  if (auto* behavior = vehicle->GetComponent<Vehicles::Car::CarBehavior>(); behavior && DayNightCycle::isNight)
    behavior->EnableLights();
}

void MapPreviewController::Deserialize(const engine::FieldReader& r) {
  r.Read("mapName", mapName);
  r.Read("dayFraction", dayFraction);
  r.Read("car", car);
  r.Read("carX", carX);
}
