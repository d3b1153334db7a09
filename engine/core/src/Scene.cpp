#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
  static std::map<std::string, SceneManager::Builder> builders;
  return builders;
}
std::string ScenePath(const std::string& name) { return std::string(SceneManager::kSceneFolder) + "/" + name; }

// Only a plain file name: a scene name never reaches outside the scene folder.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

bool HasSceneFile(const std::string& name) {
  Engine* e = Engine::TryCurrent();
  return e && IsPlainName(name) && e->resources().Resolve(ScenePath(name) + ".json").has_value();
}

// Builds the scene from its template: the root's children become root objects of their own, so
// the scene looks as if built in code. The root stays beside them when it holds components (the
// scene's controller); a bare root was only the file's holder and goes.
void BuildFromFile(const ObjectTemplate& scene) {
  GameObject* root = Instantiate(scene);
  if (!root) return;
  std::vector<Transform*> children;
  for (int i = 0; i < root->transform().childCount(); ++i) children.push_back(root->transform().GetChild(i));
  for (Transform* child : children) child->SetParent(nullptr, true);
  if (root->components().empty()) Object::Destroy(root);
}

}  // namespace

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : m_roots)
    if (!r->destroyPending()) out.push_back(r.get());
  return out;
}

GameObject* Scene::CreateGameObject(std::string name) {
  auto go = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = go.get();
  AdoptRoot(std::move(go));
  return raw;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root, int index) {
  root->m_scene = this;
  root->m_parent = nullptr;
  if (index < 0 || index >= static_cast<int>(m_roots.size()))
    m_roots.push_back(std::move(root));
  else
    m_roots.insert(m_roots.begin() + index, std::move(root));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
  auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](auto& p) { return p.get() == root; });
  if (it == m_roots.end()) return nullptr;
  auto owned = std::move(*it);
  m_roots.erase(it);
  owned->m_scene = nullptr;
  return owned;
}

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) > 0 || HasSceneFile(name); }

std::vector<std::string> SceneManager::KnownScenes() {
  std::vector<std::string> names;
  for (const auto& entry : Builders()) names.push_back(entry.first);
  if (Engine* e = Engine::TryCurrent())
    for (const std::string& path : e->resources().List(kSceneFolder, ".json"))
      names.push_back(path.substr(path.rfind('/') + 1));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

SceneManager::SceneManager()
    : m_active(std::make_unique<Scene>("")), m_persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object.transform().root().gameObject();
  Scene* s = root->scene();
  if (!s || s == m_persistent.get()) return;
  m_persistent->AdoptRoot(s->ReleaseRoot(root));
}

std::vector<Scene*> SceneManager::loadedScenes() { return {m_active.get(), m_persistent.get()}; }

void SceneManager::LoadScene(const std::string& name) {
  Engine& e = Engine::Current();
  if (e.inFrame())
    m_pendingLoad = name;
  else
    PerformLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->m_scene = name;
  op->m_requestFrame = Engine::Current().time().frameCount;
  m_async.push_back(op);
  return op;
}

void SceneManager::PerformLoad(const std::string& name) {
  Engine& e = Engine::Current();
  Builder build;
  if (auto it = Builders().find(name); it != Builders().end()) {
    build = it->second;
  } else if (HasSceneFile(name)) {
    // Read before the old scene goes, so a broken file leaves the player where they were.
    auto scene = e.resources().Load<ObjectTemplate>(ScenePath(name));
    if (!scene) {
      Log::Error("Scene '" + name + "' couldn't be loaded: " + ScenePath(name) + ".json is not a usable object template.");
      return;
    }
    build = [scene](Scene&) { BuildFromFile(*scene); };
  } else {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return;
  }
  // Unload the old scene completely before the new one is built, as its objects may be
  // singletons that the new scene looks for.
  std::unique_ptr<Scene> old = std::move(m_active);
  m_active = std::make_unique<Scene>(name);
  while (!old->m_roots.empty()) e.DestroyNow(old->m_roots.back().get());
  e.BeginDeferActivation();
  build(*m_active);
  e.EndDeferActivation();
  Log::Info("Scene loaded: " + name);
}

void SceneManager::Advance(int frameCount) {
  if (!m_pendingLoad.empty()) {
    std::string name = std::move(m_pendingLoad);
    m_pendingLoad.clear();
    PerformLoad(name);
  }
  // A background load reports 0.9 one frame after it was asked for, then waits for activation.
  for (std::size_t i = 0; i < m_async.size();) {
    auto op = m_async[i];
    if (frameCount > op->m_requestFrame) op->m_progress = 0.9f;
    if (op->m_progress >= 0.9f && op->allowSceneActivation) {
      PerformLoad(op->m_scene);
      op->m_progress = 1.0f;
      op->m_done = true;
      m_async.erase(m_async.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

}  // namespace engine
