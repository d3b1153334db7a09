#pragma once
// Clips the drawing and the pointer hits of everything below its object to its rect (the
// axis-aligned screen bounds of it): the viewport of a scroll view.

#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
