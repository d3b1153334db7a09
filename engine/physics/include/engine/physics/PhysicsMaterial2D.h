#pragma once
// Friction and bounciness of 2D contacts, an asset shared by the colliders that name it:
// {"type": "PhysicsMaterial2D", "friction": 0.4, "bounciness": 0}. Two touching colliders mix
// their frictions as sqrt(a * b) and take the larger bounciness.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

class PhysicsMaterial2D : public Asset {
 public:
  static constexpr float kDefaultFriction = 0.4f;
  static constexpr float kDefaultBounciness = 0.0f;

  PhysicsMaterial2D();
  PhysicsMaterial2D(std::string name, float friction, float bounciness);

  float friction() const { return m_friction; }
  /// Negative or non-finite values are refused with a log line.
  void SetFriction(float friction);
  float bounciness() const { return m_bounciness; }
  void SetBounciness(float bounciness);

  /// A fresh stamp after every edit (unique across materials), so colliders notice changes.
  std::uint64_t version() const { return m_version; }
  /// A separate copy named "<name> (Instance)".
  std::shared_ptr<PhysicsMaterial2D> Clone() const;

  void Deserialize(const FieldReader& reader) override;

 private:
  /// A finite value of 0 or more; anything else is logged.
  bool Accept(float value, const char* what) const;

  float m_friction = kDefaultFriction;
  float m_bounciness = kDefaultBounciness;
  std::uint64_t m_version;
};

}  // namespace engine
