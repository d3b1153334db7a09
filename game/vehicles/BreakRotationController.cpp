/*
 * Overwrites the world rotation with identity, cancelling the turn inherited from the parent
 * objects.
 */
#include "vehicles/BreakRotationController.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

namespace Vehicles {

void BreakRotationController::LateUpdate() { transform().SetRotation(engine::Quaternion::identity()); }

}  // namespace Vehicles
