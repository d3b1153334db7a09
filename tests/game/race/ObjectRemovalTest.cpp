// Object removal: by time with and without fading, by entering a destroyer zone (children with
// colliders of their own survive), by the zone behind the camera reaching resting scenery, and the
// handler called on removal.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "race/KeepBehindCamera.h"
#include "race/ObjectDestructor.h"
#include "race/OnDestroyCall.h"
#include "race/SceneObjectsDestructor.h"

namespace {

// Fifty frames make a second, which is how the frame counts below turn into times.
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
  // The first frame brings fadeStart into range when fading is on: 3.0 lies beyond the one-second
  // life and becomes 0.9, and -1.0 becomes 0. Without fading the value is left alone, so 1.0 stays
  // even though the object lives only 0.6 s.
  for (Case c : {Case{1.0f, 0.5f, true, 0.5f}, Case{1.0f, 3.0f, true, 0.9f}, Case{1.0f, -1.0f, true, 0.0f},
                 Case{0.6f, 1.0f, false, 1.0f}}) {
    auto* go = engine::GameObject::Create("timed");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    // Not fully opaque, so the test can tell a fade that scales the sprite's own alpha from one
    // that starts at 1.
    sprite->color.a = 0.8f;
    auto* d = go->AddComponent<ObjectDestructor>();
    d->timeToDestruct = c.timeToDestruct;
    d->fadeStart = c.fadeStart;
    d->fadeSprites = c.fade;
    // The handle turns null when the object is destroyed; the raw pointers go, d and sprite must
    // not be used after that.
    engine::Ref<engine::GameObject> handle = go;
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(d->fadeStart, c.expectedFadeStart) << c.timeToDestruct << " " << c.fadeStart;
    // The added half rounds to the nearest frame, because the float division may land just below a
    // whole number: 1.0 s gives 50 steps and 0.6 s gives 30.
    const int steps = static_cast<int>(c.timeToDestruct / kFrame + 0.5f);
    // One frame has already run, so this stops two short of the full count (48 of 50), with the
    // object still there. The four frames further down carry it past its time.
    engine.RunFrames(steps - 3, kFrame);
    ASSERT_TRUE(handle) << "removed early";
    if (c.fade) {
      const float elapsed = engine::Time::time() - d->startTime;
      // The fade takes 90 percent of the time left after fadeStart, so the sprite is gone shortly
      // before the object is. With a life of 1.0 and a start at 0.5 it lasts 0.45 s and ends at
      // 0.95. Before the fade begins the factor is above 1, hence the cap below.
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
  // Destroyed after the first frame, while the sprites list still names it. The fade has to pass
  // over the dead entry and carry on with the other one.
  engine::Object::Destroy(&gone->gameObject());
  // Forty frames are 0.8 s of a 1.8 s fade, so the surviving sprite should be clearly fainter by
  // now.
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
  // Has a collider of its own, so it must be detached and survive; the decal below has none and
  // goes with its parent.
  auto* sign = engine::GameObject::Create("sign", &falling->transform());
  sign->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});  // above, so the parent enters first
  sign->AddComponent<engine::BoxCollider2D>();
  auto* decal = engine::GameObject::Create("decal", &falling->transform());
  bool called = false;
  // Compares addresses, so the flag is set only if the handler is given the very object being
  // removed.
  falling->AddComponent<OnDestroyCall>()->onDestroyCall = [&](engine::GameObject& g) { called = &g == falling; };
  engine::Ref<engine::GameObject> fallingRef = falling, signRef = sign, decalRef = decal;

  engine.RunFrames(100, kFrame);  // two seconds: it falls into the zone
  EXPECT_FALSE(fallingRef);
  EXPECT_FALSE(decalRef);
  ASSERT_TRUE(signRef);
  EXPECT_EQ(sign->transform().parent(), nullptr);
  EXPECT_TRUE(called);
}

// Scenery rests without a body, so it never touches the zone's trigger: the zone, kept behind the
// moving camera, finds it by its box, on the zone's layers only.
TEST_F(ObjectRemovalTest, TheZoneBehindTheCameraRemovesRestingSceneryOnItsLayersOnce) {
  constexpr int kScenery = 11, kGround = 8;
  auto* camera = engine::GameObject::Create("camera");
  camera->SetTag("MainCamera");
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 10.0f;
  // Half the view is 10 high and so 20 wide, which puts its left edge at the camera's x - 20. With
  // the margin of 1 the zone belongs at x - 21, as checked in the loop below.
  cam->SetAspect(2.0f);

  auto* zone = engine::GameObject::Create("zone");
  zone->AddComponent<KeepBehindCamera>()->margin = 1.0f;
  // Kinematic, so gravity does not pull the zone away from where KeepBehindCamera puts it.
  zone->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* box = zone->AddComponent<engine::BoxCollider2D>();
  box->SetSize({10.0f, 100.0f});
  // The box covers the ten units behind the zone's place. With the zone at 10.5 it spans 0.5 to
  // 10.5, which takes in the objects at 5, 8 and 10.
  box->SetOffset({-5.0f, 0.0f});  // reaches back from the zone's place
  box->SetIsTrigger(true);
  // A bit mask with one bit per layer. Only the scenery bit is set, so the object at x = 8 on the
  // ground's layer stays although the box covers it.
  zone->AddComponent<SceneObjectsDestructor>()->layers = 1 << kScenery;

  struct Case {
    const char* name;
    float x;
    int layer;
    bool child, removed;
  } cases[] = {
      {"far ahead", 80.0f, kScenery, false, false},
      {"passed by the view", 5.0f, kScenery, false, true},
      {"passed, with a collider child", 10.0f, kScenery, true, true},
      {"passed, on the ground's layer", 8.0f, kGround, false, false},
  };
  struct Placed {
    engine::Ref<engine::GameObject> object, child;
  };
  std::vector<Placed> placed;
  int removals = 0;
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create(c.name);
    go->SetLayer(c.layer);
    go->transform().SetPosition({c.x, 0.0f, 0.0f});
    auto* trigger = go->AddComponent<engine::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    go->AddComponent<OnDestroyCall>()->onDestroyCall = [&](engine::GameObject&) { ++removals; };
    engine::GameObject* child = nullptr;
    if (c.child) {
      child = engine::GameObject::Create("sign", &go->transform());
      child->AddComponent<engine::BoxCollider2D>();
    }
    placed.push_back({go, child});
  }

  // The view's left edge passes x = 10 and then x = 20: the zone stands 1 past it.
  for (float x : {0.0f, 31.5f, 31.5f, 41.5f, 41.5f}) {
    camera->transform().SetPosition({x, 0.0f, -10.0f});
    engine.Frame(kFrame);
    EXPECT_NEAR(zone->transform().position().x, x - 21.0f, 1e-4f);
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(!placed[i].object, cases[i].removed) << cases[i].name;
    if (cases[i].child) {
      ASSERT_TRUE(placed[i].child) << cases[i].name;
      // The child has outlived its removed parent, so it must now stand at the root of the scene.
      EXPECT_EQ(placed[i].child->transform().parent(), nullptr) << cases[i].name;
    }
  }
  // Exactly the objects at 5 and 10. A higher count would mean that a handler ran twice for one
  // object or that something else was removed.
  EXPECT_EQ(removals, 2);
}

}  // namespace
