#include "modes/AppEngine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTypes.h"
#include "GameTypes.h"
#include "scenes/UiDemoScene.h"

namespace app {

AppEngine::AppEngine(std::unique_ptr<engine::IRenderBackend> backend, bool useSoundDevice) {
  // Every module's types, so any scene made of the game's templates builds.
  game::RegisterGameTypes();
  engine::RegisterRenderTypes();
  engine::RegisterAudioTypes();
  engine::RegisterUiTypes();
  RegisterUiDemoScene();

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
