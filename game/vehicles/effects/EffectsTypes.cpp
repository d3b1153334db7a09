/*
 * Enters the effect components of this folder in the engine's type registry, each under a string
 * name.
 */
#include "vehicles/effects/EffectsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "vehicles/effects/BottomLightsController.h"
#include "vehicles/effects/CarExhaustParticles.h"
#include "vehicles/effects/CarLight.h"
#include "vehicles/effects/GearShiftSignals.h"
#include "vehicles/effects/SpeedParticleEffect.h"
#include "vehicles/effects/UINitroParticleEffect.h"
#include "vehicles/effects/WheelSpinnerBehavior.h"
#include "vehicles/effects/WindSoundEffect.h"

namespace Vehicles::Effects {

void RegisterEffectsTypes() {
  using engine::TypeRegistry;
  // The names are written out rather than derived from the types, so renaming a class leaves its
  // registered name alone. Changing a string does alter it, and a lookup by the old name would no
  // longer find the component.
  TypeRegistry::AddComponent<CarExhaustParticles>("CarExhaustParticles");
  TypeRegistry::AddComponent<CarLight>("CarLight");
  TypeRegistry::AddComponent<BottomLightsController>("BottomLightsController");
  TypeRegistry::AddComponent<WheelSpinnerBehavior>("WheelSpinnerBehavior");
  TypeRegistry::AddComponent<SpeedParticleEffect>("SpeedParticleEffect");
  TypeRegistry::AddComponent<UINitroParticleEffect>("UINitroParticleEffect");
  TypeRegistry::AddComponent<GearShiftSignals>("GearShiftSignals");
  TypeRegistry::AddComponent<WindSoundEffect>("WindSoundEffect");
}

}  // namespace Vehicles::Effects
