#pragma once
// The physics module in one include, and the registration of its types for data files.

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {

/// Registers the component types (Rigidbody2D, CircleCollider2D, BoxCollider2D, PolygonCollider2D,
/// EdgeCollider2D, WheelJoint2D, Rigidbody) and the asset type PhysicsMaterial2D by those names.
/// The application and the tests call it once at start-up; calling it again is harmless.
void RegisterPhysicsTypes();

}  // namespace engine
