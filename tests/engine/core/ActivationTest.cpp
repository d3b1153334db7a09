// Destruction asked for while a component is being woken or disabled.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

struct SelfRemoving : Component {
  void Awake() override { Object::Destroy(&gameObject()); }
};

struct RemovesOnDisable : Component {
  void OnDisable() override { Object::Destroy(&gameObject()); }
};

TEST(ActivationTest, ObjectDestroyedInAwakeOutsideAFrameGoesAtTheEndOfTheNextFrame) {
  Engine engine;
  GameObject* go = GameObject::Create("Copy");
  Ref<GameObject> handle = go;
  Ref<SelfRemoving> c = go->AddComponent<SelfRemoving>();
  ASSERT_TRUE(handle);  // still there for the caller of AddComponent
  ASSERT_TRUE(c);
  EXPECT_TRUE(go->destroyPending());
  engine.RunFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(c);
}

TEST(ActivationTest, ObjectDestroyedInOnDisableWhileItsParentIsDeactivated) {
  Engine engine;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  child->AddComponent<RemovesOnDisable>();
  child->AddComponent<RemovesOnDisable>();
  Ref<GameObject> handle = child;
  parent->SetActive(false);  // walks the child's components while they ask for its destruction
  ASSERT_TRUE(handle);
  engine.RunFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(parent->children().size(), 0u);
}

}  // namespace
