// Object removal: by time with and without fading, by entering a destroyer zone (children with
// colliders of their own survive), and the handler called on removal.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "race/ObjectDestructor.h"
#include "race/OnDestroyCall.h"
#include "race/SceneObjectsDestructor.h"

namespace {

constexpr float kFrame = 0.02f;

class ObjectRemovalTest : public ::testing::Test {
 protected:
  engine::Engine engine;
};

TEST_F(ObjectRemovalTest, RemovedAfterItsTimeWithTheFadeWhereItStarts) {
  struct Case {
    float timeToDestruct, fadeStart;
    bool fade;
    float expectedFadeStart;
  };
  for (Case c : {Case{1.0f, 0.5f, true, 0.5f}, Case{1.0f, 3.0f, true, 0.9f}, Case{1.0f, -1.0f, true, 0.0f},
                 Case{0.6f, 1.0f, false, 1.0f}}) {
    auto* go = engine::GameObject::Create("timed");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->color.a = 0.8f;
    auto* d = go->AddComponent<ObjectDestructor>();
    d->timeToDestruct = c.timeToDestruct;
    d->fadeStart = c.fadeStart;
    d->fadeSprites = c.fade;
    engine::Ref<engine::GameObject> handle = go;
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(d->fadeStart, c.expectedFadeStart) << c.timeToDestruct << " " << c.fadeStart;
    const int steps = static_cast<int>(c.timeToDestruct / kFrame + 0.5f);
    engine.RunFrames(steps - 3, kFrame);
    ASSERT_TRUE(handle) << "removed early";
    if (c.fade) {
      const float elapsed = engine::Time::time() - d->startTime;
      const float factor = 1.0f - (elapsed - d->fadeStart) / (0.9f * (c.timeToDestruct - d->fadeStart));
      EXPECT_NEAR(sprite->color.a, std::min(1.0f, factor) * 0.8f, 1e-4f);
    } else {
      EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
    }
    engine.RunFrames(4, kFrame);
    EXPECT_FALSE(handle) << c.timeToDestruct;
  }
}

TEST_F(ObjectRemovalTest, FadingSkipsSpritesRemovedInTheMeantime) {
  auto* go = engine::GameObject::Create("faded");
  auto* kept = engine::GameObject::Create("kept", &go->transform())->AddComponent<engine::SpriteRenderer>();
  auto* gone = engine::GameObject::Create("gone", &go->transform())->AddComponent<engine::SpriteRenderer>();
  auto* d = go->AddComponent<ObjectDestructor>();
  d->fadeSprites = true;
  d->timeToDestruct = 2.0f;
  d->fadeStart = 0.0f;
  d->sprites = {kept, gone};
  engine.Frame(kFrame);
  engine::Object::Destroy(&gone->gameObject());
  engine.RunFrames(40, kFrame);
  EXPECT_LT(kept->color.a, 1.0f);
}

TEST_F(ObjectRemovalTest, TheDestroyerZoneRemovesWhatEntersButKeepsChildrenWithColliders) {
  auto* zone = engine::GameObject::Create("zone");
  auto* box = zone->AddComponent<engine::BoxCollider2D>();
  box->SetSize({4.0f, 4.0f});
  box->SetIsTrigger(true);
  zone->AddComponent<SceneObjectsDestructor>();

  auto* falling = engine::GameObject::Create("falling");
  falling->transform().SetPosition({0.0f, 6.0f, 0.0f});
  falling->AddComponent<engine::Rigidbody2D>();
  falling->AddComponent<engine::BoxCollider2D>();
  auto* sign = engine::GameObject::Create("sign", &falling->transform());
  sign->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});  // above, so the parent enters first
  sign->AddComponent<engine::BoxCollider2D>();
  auto* decal = engine::GameObject::Create("decal", &falling->transform());
  bool called = false;
  falling->AddComponent<OnDestroyCall>()->onDestroyCall = [&](engine::GameObject& g) { called = &g == falling; };
  engine::Ref<engine::GameObject> fallingRef = falling, signRef = sign, decalRef = decal;

  engine.RunFrames(100, kFrame);  // two seconds: it falls into the zone
  EXPECT_FALSE(fallingRef);
  EXPECT_FALSE(decalRef);
  ASSERT_TRUE(signRef);
  EXPECT_EQ(sign->transform().parent(), nullptr);
  EXPECT_TRUE(called);
}

}  // namespace
