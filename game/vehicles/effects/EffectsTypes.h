#pragma once

namespace Vehicles::Effects {

/// Registers the vehicle effects' components by their type names.
void RegisterEffectsTypes();

}  // namespace Vehicles::Effects
