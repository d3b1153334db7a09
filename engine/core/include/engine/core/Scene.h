#pragma once
// A loaded scene: the root objects it owns. Scenes are built by name from registered builders.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : m_name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return m_name; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(m_roots.size()); }

  /// Creates a root object in this scene.
  GameObject* CreateGameObject(std::string name);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class SceneManager;

  void AdoptRoot(std::unique_ptr<GameObject> root, int index = -1);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);

  std::string m_name;
  std::vector<std::unique_ptr<GameObject>> m_roots;
};

/// Progress of a background scene load. The new scene replaces the old one only once
/// allowSceneActivation is true; until then progress holds at 0.9.
class AsyncOperation {
 public:
  float progress() const { return m_progress; }
  bool isDone() const { return m_done; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string m_scene;
  float m_progress = 0.0f;
  bool m_done = false;
  int m_requestFrame = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  /// Registers how to build a scene; the game registers each of its scenes once at start-up.
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  /// Every registered scene's name, sorted (for messages that list the known scenes).
  static std::vector<std::string> RegisteredNames();

  SceneManager();
  ~SceneManager();

  Scene& activeScene() { return *m_active; }
  const std::string& activeSceneName() const { return m_active->name(); }
  /// Objects moved here survive scene loads.
  Scene& persistentScene() { return *m_persistent; }
  void DontDestroyOnLoad(GameObject& root);

  /// Replaces the active scene. Outside a frame at once; inside a frame at the end of it, so the
  /// handler that asked is not destroyed under its own feet.
  void LoadScene(const std::string& name);
  /// Loads in the background; see AsyncOperation.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  /// Every loaded scene, the persistent one included.
  std::vector<Scene*> loadedScenes();

 private:
  friend class Engine;
  void PerformLoad(const std::string& name);
  void Advance(int frameCount);  // end of each frame: deferred and background loads

  std::unique_ptr<Scene> m_active;
  std::unique_ptr<Scene> m_persistent;
  std::string m_pendingLoad;
  std::vector<std::shared_ptr<AsyncOperation>> m_async;
};

}  // namespace engine
