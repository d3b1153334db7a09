/*
 * Registers the scenes' components with the type registry, after the UI widgets their scene files
 * also use.
 */
#include "scenes/SceneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "scenes/art_sheet/ArtSheetController.h"
#include "scenes/demo/BurstEmitter.h"
#include "scenes/demo/FpsLabel.h"
#include "scenes/demo/FrameSprite.h"
#include "scenes/demo/PitchFollower.h"
#include "scenes/demo/RingProgress.h"
#include "scenes/demo/Spinner.h"
#include "scenes/demo/UiDemoController.h"
#include "scenes/demo/WheelSprite.h"
#include "scenes/effects_preview/EffectsPreviewController.h"

namespace scenes {

void RegisterSceneTypes() {
  // Scene files are made of widgets as much as of controllers.
  engine::RegisterUiTypes();
  using engine::TypeRegistry;
  // Each string is the name a scene file uses for the type, given without the namespace. Renaming
  // a class must leave its string alone unless the scene files change with it, and a new scene
  // component needs its own line here before a scene file can name it.
  TypeRegistry::AddComponent<ArtSheetController>("ArtSheetController");
  TypeRegistry::AddComponent<demo::BurstEmitter>("BurstEmitter");
  TypeRegistry::AddComponent<demo::FpsLabel>("FpsLabel");
  TypeRegistry::AddComponent<demo::FrameSprite>("FrameSprite");
  TypeRegistry::AddComponent<demo::PitchFollower>("PitchFollower");
  TypeRegistry::AddComponent<demo::RingProgress>("RingProgress");
  TypeRegistry::AddComponent<demo::Spinner>("Spinner");
  TypeRegistry::AddComponent<demo::UiDemoController>("UiDemoController");
  TypeRegistry::AddComponent<demo::WheelSprite>("WheelSprite");
  TypeRegistry::AddComponent<EffectsPreviewController>("EffectsPreviewController");
}

}  // namespace scenes
