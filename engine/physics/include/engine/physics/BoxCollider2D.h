#pragma once
// An axis-aligned box in the object's local space (it turns and scales with the object).

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return m_size; }
  /// Sizes must be positive and finite; others are refused with a log line.
  void SetSize(Vector2 size);

  std::string_view typeName() const override { return "BoxCollider2D"; }

  /// Fields: the Collider2D ones and size.
  void Deserialize(const FieldReader& reader) override;

 protected:
  void BuildShapes(FixtureBuilder& builder) const override;

 private:
  Vector2 m_size{1.0f, 1.0f};
};

}  // namespace engine
