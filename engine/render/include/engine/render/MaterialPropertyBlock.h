#pragma once

#include "engine/render/MaterialProperties.h"

namespace engine {

/// Per-renderer overrides of material properties, so one renderer can carry its own texture or
/// matrix without touching the shared material. Read a renderer's block, set a property and
/// write it back: the other properties in it survive.
class MaterialPropertyBlock : public MaterialProperties {};

}  // namespace engine
