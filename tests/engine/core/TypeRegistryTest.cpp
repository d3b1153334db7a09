// The core's own asset types are known without any module registering them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

// Makes a template asset by its type name, then loads one from a file and builds an object from
// it, with no registration call beforehand. This guards the types that the registry must know by
// itself.
TEST(TypeRegistryTest, ObjectTemplatesLoadByPathWithoutRegistration) {
  EXPECT_NE(std::dynamic_pointer_cast<ObjectTemplate>(TypeRegistry::MakeAsset("ObjectTemplate")), nullptr);

  const test::TempFolder tmp("type_registry");
  const std::filesystem::path& dir = tmp.path();
  std::ofstream(dir / "Car.json") << R"({"type": "ObjectTemplate", "root": {"name": "Car"}})";
  Engine engine;
  engine.resources().SetRoot(dir);
  // Load starts from the "type" string in the file, so it too depends on the registry knowing the
  // name.
  auto tpl = engine.resources().Load<ObjectTemplate>("Car");
  ASSERT_NE(tpl, nullptr);
  GameObject* car = Instantiate(*tpl);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), "Car");
}
