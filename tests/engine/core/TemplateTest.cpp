// Object templates from data: components by type name, fields, references and nesting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

// Writes small JSON resources to a temporary folder, loads them by path and builds objects from
// them. The registry turns each "type" string into a component or an asset, whose Deserialize then
// pulls its fields through the reader; Awake comes later and records whether the reference was
// already filled. Types must be registered and the resource root set before anything is loaded.
struct Settings : Asset {
  float power = 1.0f;
  AnimationCurve curve;
  void Deserialize(const FieldReader& r) override {
    r.Read("power", power);
    r.Read("curve", curve);
  }
};

struct Engine3 : Component {
  // The defaults differ from what the file gives, so a test can tell a field that was read from
  // one that kept its initial value.
  float torque = 10.0f;
  int gears = 5;
  Ref<GameObject> centerOfMass;
  std::shared_ptr<Settings> settings;
  bool awakeSawFields = false;
  // Each read writes into the field passed to it, and a value of the wrong kind leaves that field
  // as it was.
  void Deserialize(const FieldReader& r) override {
    r.Read("torque", torque);
    r.Read("gears", gears);
    r.ReadObject("centerOfMass", centerOfMass);
    r.ReadAsset("settings", settings);
  }
  void Awake() override { awakeSawFields = centerOfMass != nullptr; }
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeRegistry::AddComponent<Engine3>("Engine3");
    TypeRegistry::AddAsset<Settings>("Settings");
    TypeRegistry::AddAsset<ObjectTemplate>("ObjectTemplate");
    std::filesystem::create_directories(dir / "T");
    Write("T/settings.json", R"({"type": "Settings", "power": 2.5, "curve": [[0, 0], [1, 1]]})");
    Write("T/wheel.json", R"({"type": "ObjectTemplate", "root": {"name": "Wheel", "position": [0, -0.2, 0]}})");
    // Good and bad entries are mixed on purpose: the wrong gears value and the unknown component
    // must not stop the rest of the car from being built.
    Write("T/car.json", R"({"type": "ObjectTemplate", "root": {
      "name": "Car", "components": [
        {"type": "Engine3", "torque": 400, "gears": "six", "centerOfMass": "Body/COM", "settings": "T/settings"},
        {"type": "NoSuchComponent"}],
      "children": [
        {"name": "Body", "children": [{"name": "COM", "position": [0.1, -0.3, 0]}]},
        {"template": "T/wheel", "name": "Rear", "position": [-1.2, 0, 0]}]}})");
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  const test::TempFolder tmp{"template"};
  // Initialised from tmp, so it must be declared after it; tmp also keeps the folder alive for the
  // whole test.
  const std::filesystem::path dir = tmp.path();
};

TEST_F(TemplateTest, InstantiateBuildsTheTreeReadsFieldsAndSkipsBadOnes) {
  Engine engine;
  engine.resources().SetRoot(dir);
  LogCapture log;
  // Resource paths are relative to the root and leave out the extension: "T/car" reads T/car.json.
  auto tpl = engine.resources().Load<ObjectTemplate>("T/car");
  ASSERT_TRUE(tpl);
  GameObject* car = Instantiate(*tpl, {5, 1, 0}, Quaternion::identity());
  ASSERT_NE(car, nullptr);
  auto* e = car->GetComponent<Engine3>();
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->torque, 400.0f);
  EXPECT_EQ(e->gears, 5);  // "six" is not an integer: logged and the default kept
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "gears"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchComponent"));
  EXPECT_TRUE(e->awakeSawFields);
  ASSERT_NE(e->centerOfMass, nullptr);
  // The placement adds up down the tree: 5 for the car, 0 for Body and 0.1 for COM give 5.1.
  EXPECT_NEAR(e->centerOfMass->transform().position().x, 5.1f, 1e-5f);
  ASSERT_TRUE(e->settings);
  EXPECT_FLOAT_EQ(e->settings->power, 2.5f);
  EXPECT_FLOAT_EQ(e->settings->curve.Evaluate(0.5f), 0.5f);
  // Found as "Rear" and not "Wheel": the name given by the nesting node replaces the one in the
  // wheel's file.
  Transform* rear = car->transform().Find("Rear");
  ASSERT_NE(rear, nullptr);
  // 5 from the car less 1.2 from the node is 3.8. For y, the node's 0 replaces the wheel file's
  // -0.2, giving 1.0 and not 0.8.
  EXPECT_NEAR(rear->position().x, 3.8f, 1e-5f);
  EXPECT_NEAR(rear->position().y, 1.0f, 1e-5f);  // the nesting node's placement wins

  // Assets are shared: a second instance uses the same settings object.
  GameObject* car2 = Instantiate(*tpl);
  // This compares pointers, not contents, so a change made to the settings through one car shows
  // in the other.
  EXPECT_EQ(car2->GetComponent<Engine3>()->settings, e->settings);
}

TEST_F(TemplateTest, MissingAndMalformedResourcesGiveNothing) {
  Engine engine;
  engine.resources().SetRoot(dir);
  Write("T/broken.json", "{ not json");
  LogCapture log;
  EXPECT_EQ(engine.resources().Load<Settings>("T/broken"), nullptr);
  EXPECT_EQ(engine.resources().Load<Settings>("T/missing"), nullptr);
  EXPECT_EQ(engine.resources().Load<Settings>("T/car"), nullptr);  // a template, not settings
  // A path that climbs out of the resource root is not resolved.
  EXPECT_FALSE(engine.resources().Resolve("../etc/passwd"));
  // The three failed loads set the lower bound; further error lines are allowed.
  EXPECT_GE(log.Count(LogLevel::Error), 3);
}

}  // namespace
