#pragma once
// Turns the reflection shown on the car's materials as the car moves along the track, in the race
// scene only: every unit to the right turns it by factor x -360 degrees about the vertical axis.
// Without a render system (headless runs) nothing is drawn and nothing is turned.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Renderer;
}

class ReflectionsController : public engine::Component {
 public:
  static constexpr const char* kRaceScene = "scene_01";
  static constexpr const char* kMatrixProperty = "_ReflectRotatMatrix";

  float factor = 0.01f;
  std::vector<engine::Renderer*> renderers;

  /// Re-collects the active renderers of the car's hierarchy.
  void UpdateRenderers();

  void Deserialize(const engine::FieldReader& reader) override;
  void Start() override;
  void Update() override;

 private:
  // The car's subtree version the renderers were collected at: parts fitted, lights switched or
  // objects spawned under the car collect them again, other frames reuse the list.
  std::uint64_t m_collectedAt = 0;
};
