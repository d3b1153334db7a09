// Trigger enter and exit: reported once per pair of colliders, after the step, to the components
// of both objects (and of the body's object), also when a trigger is switched off.
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsTestWorld.h"
#include "engine/core/Log.h"

namespace physics_test {
namespace {

// Records what a component hears, in order, as the event and the other object's name. The two
// flags make the enter handler misbehave, to test that the dispatch to other handlers goes on
// regardless.
class TriggerLog : public Component {
 public:
  std::vector<std::string> events;
  bool throwOnEnter = false;
  bool destroyOtherOnEnter = false;
  void OnTriggerEnter2D(Collider2D& other) override {
    // Recorded first, so the event is counted even when the handler then throws. The destroy has
    // to come before the throw as well, or it would never be reached with both flags set.
    events.push_back("enter " + other.gameObject().name());
    if (destroyOtherOnEnter) Object::Destroy(&other.gameObject());
    if (throwOnEnter) throw std::runtime_error("handler failed");
  }
  void OnTriggerExit2D(Collider2D& other) override { events.push_back("exit " + other.gameObject().name()); }
};

using TriggerTest = PhysicsTest;

BoxCollider2D* MakeZone(Vector2 position, Vector2 size) {
  auto* zone = GameObject::Create("Zone");
  // Placed before the collider is added, because a collider without a body stays where it is made.
  // Having no rigid body also keeps the zone from falling.
  zone->transform().SetPosition(position);
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return box;
}

TEST_F(TriggerTest, AColliderPassingThroughIsReportedOnceOnEachSide) {
  auto* zone = MakeZone({0, 5}, {4, 2});
  auto* zoneLog = zone->gameObject().AddComponent<TriggerLog>();
  auto* ball = MakeBall({0, 10}, 0.5f);
  ball->gameObject().SetName("Ball");
  auto* ballLog = ball->gameObject().AddComponent<TriggerLog>();
  // In 2 s the ball drops about 19.8, to y = -9.8. That is well below the zone, which spans 4 to
  // 6, so both the enter and the exit fall within the run.
  Steps(100);  // falls through the zone and on
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, ATriggerTouchingSeveralChainEdgesEntersOnce) {
  // Five points make four edges, and the sensor reaches from -2.5 to 2.5 across all of them. The
  // overlaps with single edges must be folded into one event for the pair of colliders.
  auto* ground = MakeGround({{-3, 0}, {-1, 0}, {0, 0}, {1, 0}, {3, 0}});
  auto* groundLog = ground->gameObject().AddComponent<TriggerLog>();
  physics().SetGravity({0, 0});
  auto* sensor = MakeBall({0, 0}, 2.5f);  // overlaps all four edges
  sensor->SetIsTrigger(true);
  sensor->gameObject().SetName("Sensor");
  Steps(5);
  EXPECT_EQ(groundLog->events, (std::vector<std::string>{"enter Sensor"}));
  // All four overlaps end together, and again one exit is expected, not four.
  sensor->attachedRigidbody()->SetPosition({0, 10});
  Steps(2);
  EXPECT_EQ(groundLog->events, (std::vector<std::string>{"enter Sensor", "exit Sensor"}));
}

TEST_F(TriggerTest, TheBodysObjectHearsAboutItsChildColliders) {
  auto* zone = MakeZone({0, 0}, {10, 10});
  auto* car = GameObject::Create("Car");
  // Starts outside the zone, whose top is at y = 5; the body is moved in only once both logs are
  // in place.
  car->transform().SetPosition({0, 20, 0});
  auto* carLog = car->AddComponent<TriggerLog>();
  auto* rb = car->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  // The collider sits on the child while the rigid body is on the parent. Both objects must hear
  // of the zone, and each just once.
  auto* bodyPart = GameObject::Create("Body", &car->transform());
  bodyPart->AddComponent<BoxCollider2D>();
  auto* partLog = bodyPart->AddComponent<TriggerLog>();
  rb->SetPosition({0, 0});
  Steps(1);
  EXPECT_EQ(carLog->events, (std::vector<std::string>{"enter Zone"}));
  EXPECT_EQ(partLog->events, (std::vector<std::string>{"enter Zone"}));
  (void)zone;
}

TEST_F(TriggerTest, SwitchingATriggerOffReportsTheExitAfterTheNextStep) {
  physics().SetGravity({0, 0});
  auto* zone = MakeZone({0, 0}, {4, 4});
  auto* ball = MakeBall({0, 0}, 0.5f);
  ball->gameObject().SetName("Ball");
  auto* ballLog = ball->gameObject().AddComponent<TriggerLog>();
  Steps(2);
  ASSERT_EQ(ballLog->events, (std::vector<std::string>{"enter Zone"}));
  // Nothing moves here: the overlap ends only because the trigger is switched off, and the ball
  // must still get its exit.
  zone->SetEnabled(false);
  EXPECT_EQ(ballLog->events.size(), 1u);  // never from inside a change
  Steps(1);
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, HandlersMayThrowOrDestroyWithoutStoppingTheOthers) {
  physics().SetGravity({0, 0});
  auto* zone = MakeZone({0, 0}, {10, 4});
  auto* zoneLog = zone->gameObject().AddComponent<TriggerLog>();
  zoneLog->throwOnEnter = true;
  zoneLog->destroyOtherOnEnter = true;
  // A second handler on the same object, which must be called although the first one throws.
  auto* second = zone->gameObject().AddComponent<TriggerLog>();
  // Both balls lie inside the zone and apart from each other, so the throw while one is handled
  // must not lose the event for the other.
  MakeBall({-2, 0}, 0.5f)->gameObject().SetName("A");
  MakeBall({2, 0}, 0.5f)->gameObject().SetName("B");
  LogCapture log;
  Steps(3);
  // The two events are the enters for A and B. Destroying the balls adds no exit to either log.
  EXPECT_EQ(zoneLog->events.size(), 2u);
  EXPECT_EQ(second->events.size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "handler failed"));
  EXPECT_EQ(GameObject::Find("A"), nullptr);  // destroyed at the end of the frame
  EXPECT_EQ(GameObject::Find("B"), nullptr);
}

}  // namespace
}  // namespace physics_test
