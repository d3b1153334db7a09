// Transform hierarchy and events.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

using namespace engine;

// Checks how placement is carried over when an object changes its parent, that a parent loop is
// refused, and that an event's handler list may change while the event is raised. The transform
// cases work by numbers: a turned and scaled parent makes local and world values differ, so
// keeping one visibly changes the other.
TEST(TransformTest, ParentChangesKeepOrResetWorldPlacement) {
  Engine engine;
  auto* parent = GameObject::Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 0, 90));
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("c");
  child->transform().SetPosition({10, 2, 0});
  auto v0 = child->transform().version();
  child->transform().SetParent(&parent->transform(), true);
  EXPECT_NEAR(child->transform().position().x, 10, 1e-5);
  EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(child->transform().lossyScale().x, 1, 1e-5);
  // The child is (0, 2, 0) away from the parent; turning back by 90 degrees gives (2, 0, 0), and
  // dividing by the scale of 2 gives 1.
  EXPECT_NEAR(child->transform().localPosition().x, 1, 1e-5);  // 2 up, rotated and halved

  parent->transform().Translate({1, 0, 0});
  EXPECT_NE(child->transform().version(), v0);  // an ancestor's move changes the child's world
  // The parent is turned by 90 degrees, yet x grows from 10 to 11: Translate moves along the
  // world's axes.
  EXPECT_NEAR(child->transform().position().x, 11, 1e-5);

  auto* other = GameObject::Create("o");
  child->transform().SetParent(&other->transform(), false);
  EXPECT_NEAR(child->transform().position().x, 1, 1e-5);  // local kept
  EXPECT_EQ(parent->transform().childCount(), 0);
  child->transform().SetParent(nullptr);
  EXPECT_EQ(child->transform().parent(), nullptr);
  EXPECT_NEAR(child->transform().position().x, 1, 1e-5);
}

TEST(TransformTest, SetParentRefusesCycles) {
  Engine engine;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", &a->transform());
  a->transform().SetParent(&b->transform());
  // The refused call leaves both links as they were: a stays a root and b stays its child.
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(EventTest, HandlersMayUnsubscribeWhileRaised) {
  struct Args {
    int n;
  };
  Event<Args> ev;
  int first = 0, second = 0;
  // Declared ahead of the first handler, which captures it by reference and reads the id assigned
  // later.
  Event<Args>::Id secondId = 0;
  ev.Subscribe([&](Object*, const Args& a) {
    first += a.n;
    ev.Unsubscribe(secondId);
  });
  secondId = ev.Subscribe([&](Object*, const Args& a) { second += a.n; });
  ev.Invoke(nullptr, {3});
  EXPECT_EQ(first, 3);
  // Removed halfway through the raise, the second handler is skipped in that same raise.
  EXPECT_EQ(second, 0);
  EXPECT_EQ(ev.subscriberCount(), 1u);
  // The first handler now unsubscribes an id that is already gone, which changes nothing: 3 + 1 =
  // 4.
  ev.Invoke(nullptr, {1});
  EXPECT_EQ(first, 4);
}
