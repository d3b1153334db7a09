/*
 * Names the object layers, registers the engine's and the game's component types, and connects the
 * UI to game state and translation. SetUpGame runs it for each engine it readies, so the steps
 * here have to bear being repeated; the text widget registration is held to a single run.
 */
#include "GameTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/ITextElement.h"
#include "audio_ads/AudioAdsTypes.h"
#include "cameras/CamerasTypes.h"
#include "common/CommonTypes.h"
#include "network/NetworkTypes.h"
#include "race/GameplayManager.h"
#include "race/RaceTypes.h"
#include "race/records/RecordsTypes.h"
#include "settings/GUITextsTranslator.h"
#include "settings/SettingsTypes.h"
#include "tuning/TuningTypes.h"
#include "tuning/menus/TuningMenusTypes.h"
#include "ui/FrontEndTypes.h"
#include "ui/UITutorial.h"
#include "ui/menus/MenusTypes.h"
#include "ui/screens/ScreensTypes.h"
#include "vehicles/VehicleTypes.h"
#include "vehicles/car/CarTypes.h"
#include "vehicles/effects/EffectsTypes.h"

namespace game {

void RegisterGameTypes() {
  // The object layers the game's data names; the two vehicle layers keep the racing cars apart.
  engine::Layers::Define(8, "Ground");
  engine::Layers::Define(9, "Vehicle 0");
  engine::Layers::Define(10, "Vehicle 1");
  engine::Layers::Define(11, "Scenery");
  // The engine's components first: the game's templates are made of them too.
  engine::RegisterPhysicsTypes();
  engine::RegisterRenderTypes();
  engine::RegisterAudioTypes();
  RegisterCommonTypes();
  GameSettings::RegisterSettingsTypes();
  Vehicles::RegisterVehicleTypes();
  Vehicles::Car::RegisterCarTypes();
  Vehicles::Effects::RegisterEffectsTypes();
  RegisterTuningTypes();
  UI::Menus::RegisterMenusTypes();
  UI::Menus::RegisterTuningMenusTypes();
  Cameras::RegisterCamerasTypes();
  RegisterRaceTypes();
  Records::RegisterRecordsTypes();
  GameAudio::RegisterAudioAdsTypes();
  GameUI::RegisterFrontEndTypes();
  // A function and not a copied value: the tutorial reads the mode at the moment it asks, not as
  // it stood at registration.
  GameUI::UITutorial::multiplayerMode = [] { return GameplayManager::multiplayerMode; };
  UI::Screens::RegisterScreensTypes();
  Game::Network::RegisterNetworkTypes();
  // A function-local static is initialised once per process, so later calls skip the registration.
  // The comma expression runs the call and then yields true for the variable.
  static const bool textsTranslatable = (RegisterUiTextTranslation(), true);
  (void)textsTranslatable;
}

// Registers the interface, not each widget class, with one function to read the text and one to
// replace it, so whatever implements ITextElement is covered. Nothing in here guards against a
// second call.
void RegisterUiTextTranslation() {
  GameSettings::GUITextsTranslator::RegisterTextWidget<engine::ITextElement>(
      [](const engine::ITextElement& t) { return t.text(); },
      [](engine::ITextElement& t, const std::string& text) { t.SetText(text); });
}

}  // namespace game
