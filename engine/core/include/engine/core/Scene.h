#pragma once
// A loaded scene: the root objects it owns. A scene is built by name: from a builder registered in
// code when there is one, else from its file "Scenes/<name>.json" in the resources, an object
// template whose root holds the scene's own components and whose children become the scene's
// root objects.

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

  /// The resource folder of scene files.
  static constexpr const char* kSceneFolder = "Scenes";

  /// Registers how to build a scene in code (tests, tools); it wins over a scene file of that name.
  static void Register(const std::string& name, Builder builder);
  /// A builder is registered, or the current engine's resources hold the scene's file.
  static bool IsRegistered(const std::string& name);
  /// Every scene that can be loaded by name, code and files, sorted and without repeats. Scene
  /// files are listed only while an engine is current.
  static std::vector<std::string> KnownScenes();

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
