// Scene loading at once and in the background, and objects that survive loads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Loads small scenes registered from code and checks when the switch takes place: at once between
// frames, at the frame's end when asked from an Update, or on release for a background load.
// Marker counts destroyed components in a static that outlives each test, so a test must reset it
// right before the load it measures. The remaining tests cover an unknown name and searches
// through inactive objects.
struct Marker : Component {
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

// Needs no running engine; the tests call it before they create theirs. The second scene has two
// roots so that a root count can tell it from the first.
void RegisterTestScenes() {
  SceneManager::Register("test_a", [](Scene& s) { s.CreateGameObject("a_root")->AddComponent<Marker>(); });
  SceneManager::Register("test_b", [](Scene& s) {
    s.CreateGameObject("b_root");
    s.CreateGameObject("b_other");
  });
}

TEST(SceneTest, LoadReplacesTheSceneAndKeepsPersistentObjects) {
  RegisterTestScenes();
  Engine engine;
  engine.scenes().LoadScene("test_a");
  EXPECT_EQ(engine.scenes().activeSceneName(), "test_a");
  ASSERT_NE(GameObject::Find("a_root"), nullptr);

  auto* keeper = GameObject::Create("keeper");
  keeper->AddComponent<Marker>();
  engine.scenes().DontDestroyOnLoad(*keeper);
  Marker::destroyed = 0;
  engine.scenes().LoadScene("test_b");
  EXPECT_EQ(Marker::destroyed, 1);  // a_root's marker, not the keeper's
  EXPECT_EQ(GameObject::Find("a_root"), nullptr);
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  // Only b_root and b_other count: the keeper lives on outside the active scene.
  EXPECT_EQ(engine.scenes().activeScene().rootCount(), 2);
  // The keeper's marker is the only one left, so the search also reaches objects kept across
  // loads.
  EXPECT_NE(engine.FindObjectOfType<Marker>(), nullptr);
}

TEST(SceneTest, LoadAskedInsideAFrameHappensAtItsEnd) {
  RegisterTestScenes();
  Engine engine;
  engine.scenes().LoadScene("test_a");
  struct Loader : Component {
    std::string seen;
    void Update() override {
      Engine::Current().scenes().LoadScene("test_b");
      seen = Engine::Current().scenes().activeSceneName();
    }
  };
  auto* l = GameObject::Find("a_root")->AddComponent<Loader>();
  // The loader dies with the old scene, so its end is observed through a handle; the raw pointer
  // would dangle after the frame.
  Ref<Loader> ref(l);
  engine.Frame(0.016f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "test_b");
  EXPECT_TRUE(ref == nullptr);
}

TEST(SceneTest, BackgroundLoadHoldsActivationUntilReleased) {
  RegisterTestScenes();
  Engine engine;
  engine.scenes().LoadScene("test_a");
  auto op = engine.scenes().LoadSceneAsync("test_b");
  // Has to be cleared before the first frame runs, or the load could activate before the test
  // looks.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  engine.RunFrames(5);
  // Progress halts at 0.9 while activation is held back, however many frames pass; the rest comes
  // with the switch itself.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.scenes().activeSceneName(), "test_a");
  op->allowSceneActivation = true;
  engine.Frame(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "test_b");
}

TEST(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
  Engine engine;
  LogCapture log;
  engine.scenes().LoadScene("no_such_scene");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_scene"));
  EXPECT_EQ(engine.scenes().activeSceneName(), "");
}

TEST(SceneTest, ComponentSearchesInChildrenAndScenes) {
  Engine engine;
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", &root->transform());
  auto* b = GameObject::Create("b", &a->transform());
  auto* mb = b->AddComponent<Marker>();
  b->SetActive(false);
  // Searches skip inactive objects unless true is passed, both below an object and across the
  // engine.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), mb);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(true), mb);
  // Lookup by path goes by names alone and finds the inactive object.
  EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
  // The upward search begins at the component's own object, so it finds itself.
  EXPECT_EQ(mb->GetComponentInParent<Marker>(), mb);
}

}  // namespace
