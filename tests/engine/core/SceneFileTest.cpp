// Scenes found by name from their files (Scenes/<name>.json): built from the template, listed with
// the code scenes, and a broken or missing file leaves the current scene alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "TempFolder.h"

using namespace engine;

namespace {

// The scene's controller: it binds an object of the file by path.
struct Greeter : Component {
  Ref<GameObject> target;
  // Turns true only if the path was resolved before Awake ran, which needs the children to be
  // built and the fields read by then.
  bool awakeSawTarget = false;
  void Deserialize(const FieldReader& r) override { r.ReadObject("target", target); }
  void Awake() override { awakeSawTarget = target != nullptr; }
};

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files name the component by this string, so it has to be registered before a scene is
    // loaded.
    TypeRegistry::AddComponent<Greeter>("Greeter");
    SceneManager::Register("code_scene", [](Scene& s) { s.CreateGameObject("from code"); });
    // An ofstream does not create folders, so both levels must exist before the first Write.
    std::filesystem::create_directories(dir / "Scenes/Parts");
    Write("Scenes/menu.json", R"({"type": "ObjectTemplate", "root": {"name": "menu",
      "components": [{"type": "Greeter", "target": "Title/Text"}],
      "children": [{"name": "Title", "children": [{"name": "Text"}]}, {"name": "Camera", "position": [0, 0, -10]}]}})");
    Write("Scenes/bare.json", R"({"type": "ObjectTemplate", "root": {"name": "holder", "children": [{"name": "only"}]}})");
    Write("Scenes/broken.json", "{ not json");
    Write("Scenes/notes.txt", "not a scene");
    // A valid template one folder deeper, to show that being a template is not enough to count as
    // a scene.
    Write("Scenes/Parts/piece.json", R"({"type": "ObjectTemplate", "root": {"name": "piece"}})");
    engine.resources().SetRoot(dir.path());
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // engine reads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  // Lists only the top level of the active scene, in the scene's own order; nested objects such as
  // "Text" do not appear.
  std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (GameObject* g : engine.scenes().activeScene().GetRootGameObjects()) names.push_back(g->name());
    return names;
  }

  // Members are destroyed in reverse order: the engine goes first, while the log still captures
  // and the folder still exists.
  test::TempFolder dir{"scenes"};
  LogCapture log;
  Engine engine;
};

TEST_F(SceneFileTest, ASceneFileIsBuiltByItsNameWithTheRootsChildrenAsRoots) {
  ASSERT_TRUE(SceneManager::IsRegistered("menu"));
  engine.scenes().LoadScene("menu");
  EXPECT_EQ(engine.scenes().activeSceneName(), "menu");
  // The file's root carries a component, so it stays as a root itself and its children stand
  // beside it. The path "Title/Text" still leads from that root to the right object.
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"menu", "Title", "Camera"}));
  auto* greeter = engine.FindObjectOfType<Greeter>();
  ASSERT_NE(greeter, nullptr);
  EXPECT_TRUE(greeter->awakeSawTarget);
  EXPECT_EQ(greeter->target, GameObject::Find("Text"));
  EXPECT_FLOAT_EQ(GameObject::Find("Camera")->transform().position().z, -10.0f);
}

TEST_F(SceneFileTest, ARootWithoutComponentsIsOnlyTheFilesHolder) {
  engine.scenes().LoadScene("bare");
  engine.RunFrames(1);
  // The file's root "holder" has nothing but a child, so it does not remain and "only" is the
  // scene's one root.
  EXPECT_EQ(RootNames(), std::vector<std::string>{"only"});
}

TEST_F(SceneFileTest, KnownScenesListCodeAndFilesOnce) {
  const auto known = SceneManager::KnownScenes();
  // "broken" is listed although it cannot be parsed: the list goes by file name and does not
  // depend on the content.
  for (const char* name : {"code_scene", "menu", "bare", "broken"})
    EXPECT_EQ(std::count(known.begin(), known.end(), name), 1) << name;
  // Neither another extension nor a file in a subfolder makes a scene, whether asked by bare name
  // or with its folder.
  for (const char* name : {"notes", "piece", "Parts/piece"})
    EXPECT_EQ(std::count(known.begin(), known.end(), name), 0) << name;
  EXPECT_TRUE(std::is_sorted(known.begin(), known.end()));
}

TEST_F(SceneFileTest, MissingBrokenOrOutsideScenesLeaveTheCurrentOne) {
  // Load a good scene first, so that each refused load has something it could wrongly take away.
  engine.scenes().LoadScene("code_scene");
  // "../Scenes/menu" would lead to an existing file, yet it is refused like the others, because a
  // scene name may not step out of its folder.
  for (const char* name : {"broken", "no_such", "Parts/piece", "../Scenes/menu", ""}) {
    SCOPED_TRACE(name);
    engine.scenes().LoadScene(name);
    EXPECT_EQ(engine.scenes().activeSceneName(), "code_scene");
    // The object is checked as well as the name: a failing load must not have emptied the scene
    // before it gave up.
    EXPECT_NE(GameObject::Find("from code"), nullptr);
  }
  EXPECT_FALSE(SceneManager::IsRegistered("Parts/piece"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such"));
}

TEST_F(SceneFileTest, ACodeBuilderWinsOverAFileOfTheSameName) {
  SceneManager::Register("menu_in_code", [](Scene& s) { s.CreateGameObject("code menu"); });
  // Now both sources offer the same name, and the differing object names show which of them was
  // built.
  Write("Scenes/menu_in_code.json", R"({"type": "ObjectTemplate", "root": {"name": "file menu"}})");
  engine.scenes().LoadScene("menu_in_code");
  EXPECT_NE(GameObject::Find("code menu"), nullptr);
  EXPECT_EQ(GameObject::Find("file menu"), nullptr);
}

TEST_F(SceneFileTest, AMisspeltKeyInASceneFileWarnsOnceNamingFileAndKey) {
  Write("Scenes/typo.json", R"({"type": "ObjectTemplate", "root": {"name": "typo",
    "components": [{"type": "Greeter", "traget": "Sign"}], "children": [{"name": "Sign"}]}})");
  // The same file is read three times but may complain only once, or reloading a scene would flood
  // the log.
  for (int i = 0; i < 3; ++i) engine.scenes().LoadScene("typo");
  int warnings = 0;
  // Each warning must name the file and the key as it was misspelt, so an unrelated warning would
  // fail here too.
  for (const auto& line : log.lines())
    if (line.level == LogLevel::Warning) {
      ++warnings;
      EXPECT_NE(line.message.find("Scenes/typo"), std::string::npos) << line.message;
      EXPECT_NE(line.message.find("traget"), std::string::npos) << line.message;
    }
  EXPECT_EQ(warnings, 1);
}

}  // namespace
