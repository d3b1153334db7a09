#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

/// Removes its object a set time after first activation, optionally fading its sprites out first.
class ObjectDestructor : public engine::Component {
 public:
  enum class DestructionTypes { Time = 0, Distance = 1 };
  static constexpr engine::EnumName<DestructionTypes> kDestructionTypesNames[] = {
      {"Time", DestructionTypes::Time}, {"Distance", DestructionTypes::Distance}};

  /// Kept for designer data: the removal is timed either way.
  DestructionTypes destructionType = DestructionTypes::Time;
  /// Seconds from first activation to the removal.
  float timeToDestruct = 2.0f;
  bool fadeSprites = false;
  /// Seconds after first activation at which fading begins.
  float fadeStart = 1.0f;
  /// Faded sprites; empty: every active sprite of the object and its children.
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  /// Each sprite's alpha at first activation.
  std::vector<float> spritesColorAlpha;
  /// Game time of first activation.
  float startTime = 0.0f;

  void Start() override;
  /// Fades the sprites that still exist, once fadeStart has passed.
  void Update() override;
  /// Removes the object (at the end of the frame).
  void Destruct();
  /// Reads "destructionType", "timeToDestruct", "fadeSprites", "fadeStart" and "sprites" (object paths).
  void Deserialize(const engine::FieldReader& reader) override;
};
