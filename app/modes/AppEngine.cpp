#include "modes/AppEngine.h"

#include <optional>
#include <utility>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/UiClickSound.h"
#include "modes/ClickSounds.h"
#include "scenes/SceneTypes.h"

namespace app {

void RegisterAppScenes() { scenes::RegisterSceneTypes(); }

std::string UnknownScene(const std::string& name) {
  // Scene files are found through an engine's resources; before the mode has one, a bare engine.
  std::optional<engine::Engine> probe;
  if (!engine::Engine::TryCurrent()) probe.emplace();
  if (engine::SceneManager::IsRegistered(name)) return {};
  std::string message = "there is no scene \"" + name + "\"; known scenes:";
  for (const std::string& known : engine::SceneManager::KnownScenes()) message += " " + known;
  return message;
}

AppEngine::AppEngine(engine::EngineSetup setup) {
  RegisterAppScenes();
  game::SetUpGame(m_engine, std::move(setup));
  m_engine.SetService(std::make_shared<engine::UiClickSound>(ClickSoundPlayer()));
  // The platform's screen time-out and address opener, for the screens that keep the phone awake
  // and open the store.
  m_engine.SetService(std::make_shared<engine::ScreenSleep>());
  m_engine.SetService(std::make_shared<engine::UrlOpener>());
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
