#pragma once

#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/Physics2D.h"

/// Scatters scenery onto the ground ahead of the camera: random kinds at shrinking gaps and
/// regularly spaced special kinds, each dropped onto the ground with a downward ray. Its random
/// draws come from its own seeded sequence, so the same seed gives the same scenery in every race
/// whatever else draws random numbers.
class SceneObjectsInstancer : public engine::Component {
 public:
  /// A random scenery kind: `chance` is its relative weight over the map fraction.
  struct ObjectSettings {
    std::shared_ptr<engine::ObjectTemplate> objectTemplate;
    engine::AnimationCurve chance = engine::AnimationCurve::Flat({{0.0f, 0.1f}, {1.0f, 1.0f}});
  };
  /// A regularly spaced kind: gaps of spaceBetween x (1 + spaceIncreaseCurve(map fraction)).
  struct SpecialObjectSettings {
    std::shared_ptr<engine::ObjectTemplate> objectTemplate;
    float spaceBetween = 30.0f;
    engine::AnimationCurve spaceIncreaseCurve = engine::AnimationCurve::Flat({{0.0f, 0.1f}, {1.0f, 1.0f}});
    float nextPosition = 0.0f;
  };

  /// Height from which the placing rays are cast straight down.
  static constexpr float kRayHeight = 5000.0f;

  std::vector<ObjectSettings> objects;
  std::vector<SpecialObjectSettings> specialObjects;
  int randomSeed = 5;
  int maxMapLength = 5000;
  float minRespawnDistance = 10.0f;
  float maxRespawnDistance = 30.0f;
  engine::AnimationCurve distanceDecreaseCurve = engine::AnimationCurve::Flat({{0.0f, 1.0f}, {1.0f, 0.2f}});
  float minDistanceFromPlayer = 50.0f;
  /// Layers the placing rays hit (scene data: the ground, not the cars).
  int rayLayers = engine::Physics2D::DefaultRaycastLayers;
  /// The main camera, found on first activation (not the car).
  engine::Ref<engine::GameObject> player;
  float lastPosition = 0.0f;
  float nextDistance = 0.0f;
  int currentRandomSeed = 0;

  /// The set-up: the seed, the camera, the first gaps and the special kinds' first positions.
  void Start() override;
  /// Places at most one random object and one object per special kind.
  void Update() override;
  /// Reads "objects" ([{objectTemplate, chance}]), "specialObjects" ([{objectTemplate,
  /// spaceBetween, spaceIncreaseCurve}]), "rayLayers" (layer names) and the numbers and curve above
  /// by their names.
  void Deserialize(const engine::FieldReader& reader) override;

  /// The next gap, from the gap range scaled by distanceDecreaseCurve at the camera's map fraction.
  void UpdateNextDistance();
  /// Moves `obj.nextPosition` on by its spacing at the camera's map fraction.
  void UpdateSpecialObjNextPos(SpecialObjectSettings& obj);
  /// The next draw of this component's sequence, uniform in [min, max]; the engine's global
  /// generator is left as it was.
  float RandomRange(float min, float max);

 private:
  float CameraX() const;
  float MapFraction(float x) const;
  void PlaceRandomObject(float cameraX);
  /// Copies `tpl` onto the ground below x (where the ray lands, or its miss point).
  void DropOnGround(const engine::ObjectTemplate& tpl, float x) const;
};
