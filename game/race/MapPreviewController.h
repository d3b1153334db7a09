#pragma once

#include <string>

#include "engine/core/Component.h"

/// Shows a car standing on a map with its scenery, so a map can be judged before the race exists:
/// on its first frame it copies the map's world ("Maps/<mapName>/World"); a frame later, once the
/// scenery has set up behind the car, it puts the car on the ground at `carX`, points the scene's
/// VehicleFollow camera at it and, at night, turns the car's lights on. The scenery then fills in
/// up to the camera over the next frames. Missing pieces are logged and skipped.
class MapPreviewController : public engine::Component {
 public:
  /// The map's folder name under Maps/ (e.g. "desert").
  std::string mapName = "desert";
  /// Hour of day as a day fraction 0..1; negative: the world's cycle draws one.
  float dayFraction = -1.0f;
  /// Index into the game's cars.
  int car = 0;
  /// World x at which the car stands.
  float carX = 120.0f;

  void Start() override;
  /// Spawns the car on the second frame.
  void Update() override;
  /// Reads "mapName", "dayFraction", "car" and "carX".
  void Deserialize(const engine::FieldReader& reader) override;

  /// The map and hour the next preview shows instead of its scene's own fields (the command line's
  /// choice); taken by the next preview that starts. An empty `mapName` keeps the scene's map, a
  /// negative `dayFraction` the scene's hour.
  static void ShowNext(std::string mapName, float dayFraction);

  /// The resource path of a map's world template.
  static std::string WorldPath(const std::string& mapName) { return "Maps/" + mapName + "/World"; }

 private:
  void SpawnCar();

  engine::Ref<engine::GameObject> m_world;  // spawned here, but a root of its own that may go first
  int m_frames = 0;
};
