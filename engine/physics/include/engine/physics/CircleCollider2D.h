#pragma once
// A circle. `radius` is the designer's value without the object's scale; the shape in the world
// uses radius × the larger of the object's world (lossy) scale x and y.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return m_radius; }
  /// Negative or non-finite values are refused with a log line.
  void SetRadius(float radius);

  std::string_view typeName() const override { return "CircleCollider2D"; }

  /// Fields: the Collider2D ones and radius.
  void Deserialize(const FieldReader& reader) override;

 protected:
  void BuildShapes(FixtureBuilder& builder) const override;

 private:
  float m_radius = 0.5f;
};

}  // namespace engine
