#pragma once
// The class-wide notification of the player's accepted up-shifts, whatever their rating: the
// player's controls raise it with the new gear; the race camera's shift pulse listens.

#include "engine/core/Event.h"

namespace Cameras {

/// The one event; lives for the whole program. Subscribers unsubscribe on destruction.
engine::Event<int>& PlayerGearShifts();

}  // namespace Cameras
