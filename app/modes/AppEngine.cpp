#include "modes/AppEngine.h"

#include <utility>

#include "GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiClickSound.h"
#include "modes/ClickSounds.h"
#include "scenes/ArtSheetScene.h"
#include "scenes/UiDemoScene.h"

namespace app {

void RegisterAppScenes() {
  RegisterUiDemoScene();
  RegisterArtSheetScene();
}

std::string UnknownScene(const std::string& name) {
  if (engine::SceneManager::IsRegistered(name)) return {};
  std::string message = "there is no scene \"" + name + "\"; the scenes are:";
  for (const std::string& known : engine::SceneManager::RegisteredNames()) message += " " + known;
  return message;
}

AppEngine::AppEngine(engine::EngineSetup setup) {
  RegisterAppScenes();
  game::SetUpGame(m_engine, std::move(setup));
  m_engine.SetService(std::make_shared<engine::UiClickSound>(ClickSoundPlayer()));
}

bool AppEngine::LoadScene(const std::string& name, std::ostream& err) {
  if (std::string problem = UnknownScene(name); !problem.empty()) {
    err << "dragrace: " << problem << "\n";
    return false;
  }
  m_engine.scenes().LoadScene(name);
  return true;
}

engine::StoreChoice StoreFor(const std::filesystem::path& dataDir, engine::StoreChoice withoutFolder) {
  return dataDir.empty() ? withoutFolder : engine::StoreChoice::DataFolder;
}

}  // namespace app
