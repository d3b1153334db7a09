// The core's own asset types are known without any module registering them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

TEST(TypeRegistryTest, ObjectTemplatesLoadByPathWithoutRegistration) {
  EXPECT_NE(std::dynamic_pointer_cast<ObjectTemplate>(TypeRegistry::MakeAsset("ObjectTemplate")), nullptr);

  const auto dir = std::filesystem::temp_directory_path() / "dr_typeregistry_test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Car.json") << R"({"type": "ObjectTemplate", "root": {"name": "Car"}})";
  Engine engine;
  engine.resources().SetRoot(dir);
  auto tpl = engine.resources().Load<ObjectTemplate>("Car");
  ASSERT_NE(tpl, nullptr);
  GameObject* car = Instantiate(*tpl);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), "Car");
  std::filesystem::remove_all(dir);
}
