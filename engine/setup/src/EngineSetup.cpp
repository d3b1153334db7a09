/*
 * Turns an EngineSetup description into services and systems installed on an engine. Type
 * registration comes first and does not depend on the options. The data folder is made next
 * because the preference store may open its file there, and rendering precedes input and UI
 * because its backend can decide the screen size they receive.
 */
#include "engine/setup/EngineSetup.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetworkSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTypes.h"

namespace engine {

namespace {

std::shared_ptr<DataFolder> MakeDataFolder(const EngineSetup& setup) {
  // Choosing the DataFolder store is enough to create the folder, so InstallStore has one to open
  // when called from SetUpEngine.
  if (!setup.dataFolder && setup.dataDir.empty() && setup.store != StoreChoice::DataFolder) return nullptr;
  auto folder = std::make_shared<DataFolder>();
  if (!setup.dataDir.empty()) folder->SetOverride(setup.dataDir);
  return folder;
}

void InstallStore(Engine& engine, StoreChoice choice, const DataFolder* folder) {
  if (choice == StoreChoice::None) return;
  auto store = choice == StoreChoice::DataFolder && folder ? std::make_shared<PreferenceStore>(PreferenceStore::OpenIn(*folder))
                                                           : std::make_shared<PreferenceStore>();
  engine.SetService(std::move(store));
}

// The fonts come from the assets folder in use (DR_ASSETS_DIR may point elsewhere than the build's).
void UseAssetFonts(Engine& engine, TextRenderer& text) {
  auto regular = engine.resources().Resolve("Fonts/DejaVuSans.ttf");
  auto bold = engine.resources().Resolve("Fonts/DejaVuSans-Bold.ttf");
  // Without a regular font the renderer's paths stay as they are; a missing bold font is replaced
  // by the regular one.
  if (regular) text.SetFontPaths(regular->string(), bold ? bold->string() : regular->string());
}

}  // namespace

void SetUpEngine(Engine& engine, EngineSetup setup) {
  // Data files may name any module's types, whichever systems this run has.
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterUiTypes();

  auto folder = MakeDataFolder(setup);
  if (folder) engine.SetService(folder);
  InstallStore(engine, setup.store, folder.get());

  // The setup's size holds unless the backend reports both dimensions above zero: a 1920x1080
  // backend overrides 1280x720, a 0x0 one does not.
  int width = setup.screenWidth, height = setup.screenHeight;
  if (setup.render) {
    RenderSystem& render = RenderSystem::Install(engine, std::move(setup.render));
    UseAssetFonts(engine, render.text());
    if (render.backend().width() > 0 && render.backend().height() > 0) {
      width = render.backend().width();
      height = render.backend().height();
    }
  }
  // Asking for the UI alone installs input as well, ahead of the UI system.
  if (setup.input || setup.ui) InputSystem::Install(engine).SetScreenSize(width, height);
  if (setup.network) net::NetworkSystem::Install(engine, setup.netSettings);
  if (setup.ui) UISystem::Install(engine).SetScreenSize({float(width), float(height)});

  // A supplied backend wins over the audio choice, even when that is None.
  if (setup.audioBackend)
    AudioSystem::Install(engine, std::move(setup.audioBackend));
  else if (setup.audio != AudioChoice::None)
    AudioSystem::InstallDefault(engine, setup.audio == AudioChoice::Device);
}

}  // namespace engine
