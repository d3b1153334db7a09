#pragma once
// A ring filled clockwise from the top by `progress` (0 to 1): the demo's custom-mesh graphic.

#include "engine/ui/Graphic.h"

namespace scenes::demo {

class RingProgress : public engine::Graphic {
 public:
  float radius = 80.0f;
  float width = 16.0f;
  /// Segments of a full ring.
  int points = 96;
  /// Turns per second of the fill animation; 0 holds `progress`.
  float animationSpeed = 0.0f;

  float progress() const { return m_progress; }
  void SetProgress(float p);
  /// Also reads `progress`, the fill shown while `animationSpeed` is 0.
  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Update() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  float m_progress = 0.0f;
};

}  // namespace scenes::demo
