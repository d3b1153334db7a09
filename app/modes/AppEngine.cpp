#include "modes/AppEngine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiClickSound.h"
#include "engine/ui/UiTypes.h"
#include "GameTypes.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "modes/ClickSounds.h"
#include "scenes/ArtSheetScene.h"
#include "scenes/UiDemoScene.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"
#include "settings/Utils.h"

namespace app {

AppEngine::AppEngine(std::unique_ptr<engine::IRenderBackend> backend, bool useSoundDevice, bool playerRun) {
  game::RegisterGameTypes();
  engine::RegisterUiTypes();
  RegisterUiDemoScene();
  RegisterArtSheetScene();

  auto folder = std::make_shared<engine::DataFolder>();
  if (!s_dataDir.empty()) folder->SetOverride(s_dataDir);
  m_engine.SetService(folder);
  m_engine.SetService(std::make_shared<engine::PreferenceStore>(playerRun ? engine::PreferenceStore::OpenIn(*folder)
                                                                         : engine::PreferenceStore()));
  GameSettings::MainSettings::ResetCaches();
  GameSettings::Utils::ResetSettingsFolderPath();
  GameSettings::Language::Load();

  auto render = engine::RenderSystem::Install(m_engine, std::move(backend));
  // The fonts come from the assets folder in use (DR_ASSETS_DIR may point elsewhere than the build's).
  auto& res = m_engine.resources();
  auto regular = res.Resolve("Fonts/DejaVuSans.ttf");
  auto bold = res.Resolve("Fonts/DejaVuSans-Bold.ttf");
  if (regular) render->text().SetFontPaths(regular->string(), bold ? bold->string() : regular->string());

  m_input = engine::InputSystem::Install(m_engine);
  m_input->SetScreenSize(render->backend().width(), render->backend().height());
  engine::UISystem::Install(m_engine);
  if (useSoundDevice)
    engine::AudioSystem::InstallDefault(m_engine, true);
  else
    engine::AudioSystem::Install(m_engine, std::make_unique<engine::NullAudioBackend>());
  m_engine.SetService(std::make_shared<engine::UiClickSound>(ClickSoundPlayer()));
}

bool AppEngine::LoadScene(const std::string& name, std::ostream& err) {
  if (!engine::SceneManager::IsRegistered(name)) {
    err << "dragrace: there is no scene \"" << name << "\"\n";
    return false;
  }
  m_engine.scenes().LoadScene(name);
  return true;
}

}  // namespace app
