/*
 * Holds a friction and bounciness pair together with a version stamp that is renewed when the
 * values are set or loaded. Stamps come from one shared counter, so comparing a single number
 * reveals both an edited material and a different one.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <cmath>

#include "DesignerFields.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t NextStamp() {
  static std::uint64_t stamp = 0;
  return ++stamp;
}
// NaN fails the comparison and infinity fails isfinite; zero passes.
bool Valid(float v) { return v >= 0.0f && std::isfinite(v); }
}  // namespace

PhysicsMaterial2D::PhysicsMaterial2D() : m_version(NextStamp()) {}

// Unlike the setters, a refused value is dropped without a log line and the member keeps its
// default.
PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness) : m_version(NextStamp()) {
  SetName(std::move(name));
  if (Valid(friction)) m_friction = friction;
  if (Valid(bounciness)) m_bounciness = bounciness;
}

bool PhysicsMaterial2D::Accept(float value, const char* what) const {
  if (Valid(value)) return true;
  Log::Warning("PhysicsMaterial2D \"" + name() + "\": a " + what + " must not be negative");
  return false;
}

void PhysicsMaterial2D::SetFriction(float friction) {
  if (!Accept(friction, "friction")) return;
  m_friction = friction;
  m_version = NextStamp();
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
  if (!Accept(bounciness, "bounciness")) return;
  m_bounciness = bounciness;
  m_version = NextStamp();
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Clone() const {
  return std::make_shared<PhysicsMaterial2D>(name() + " (Instance)", m_friction, m_bounciness);
}

// The stamp is renewed even when both fields are absent or refused.
void PhysicsMaterial2D::Deserialize(const FieldReader& reader) {
  ReadNonNegative(reader, "friction", m_friction);
  ReadNonNegative(reader, "bounciness", m_bounciness);
  m_version = NextStamp();
}

}  // namespace engine
