// References between objects are handles: the field reader fills them from paths, and whatever
// they point at may be destroyed first without the holder or a subscribed handler crashing.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Lamp : Component {
  int signals = 0;
  void OnSignal(Object*, const EventArgs&) { ++signals; }
};
struct Other : Component {};

// A car with a body holding a lamp; the holder on the root points at both.
class ReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = GameObject::Create("Car");
    body = GameObject::Create("Body", &root->transform());
    lampObject = GameObject::Create("Lamp", &body->transform());
    lamp = lampObject->AddComponent<Lamp>();
    context.source = "car.json";
    context.root = root;
  }
  FieldReader Reader(const nlohmann::json& node) { return FieldReader(stored = node, context, "Holder"); }

 public:  // the cases below pick their victim from the fixture
  Engine engine;
  GameObject* root = nullptr;
  GameObject* body = nullptr;
  GameObject* lampObject = nullptr;
  Lamp* lamp = nullptr;
  ReadContext context;
  nlohmann::json stored;
};

TEST_F(ReferenceTest, PathsFillHandlesAndBadOnesReadAsNone) {
  struct Case {
    const char* why;
    nlohmann::json field;
    bool found;
    const char* warning;  // nullptr: none expected
  };
  const Case cases[] = {
      {"a path to the lamp", "Body/Lamp", true, nullptr},
      {"null clears", nullptr, false, nullptr},
      {"no such object", "Body/Nowhere", false, "no object at"},
      {"an object without the component", "Body", false, "no component of the expected type"},
      {"not a path", 7, true, "expected a path"},  // a wrong kind keeps what was there
  };
  for (const Case& c : cases) {
    LogCapture log;
    Ref<Lamp> held = lamp;
    Reader({{"lamp", c.field}}).ReadComponent("lamp", held);
    EXPECT_EQ(static_cast<bool>(held), c.found) << c.why;
    if (c.found) {
      EXPECT_EQ(held, lamp) << c.why;
    }
    if (c.warning) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.why;
    } else {
      EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.why;
    }
  }
  Ref<Lamp> untouched = lamp;
  Reader(nlohmann::json::object()).ReadComponent("lamp", untouched);  // absent: the default stays
  EXPECT_EQ(untouched, lamp);
}

TEST_F(ReferenceTest, AReferencedObjectDestroyedFirstReadsAsNone) {
  struct Case {
    const char* why;
    std::function<Object*(ReferenceTest&)> victim;
    bool lampGone, bodyGone;
  };
  const Case cases[] = {
      {"the component alone", [](ReferenceTest& t) -> Object* { return t.lamp; }, true, false},
      {"the component's object", [](ReferenceTest& t) -> Object* { return t.lampObject; }, true, false},
      {"an ancestor of both", [](ReferenceTest& t) -> Object* { return t.body; }, true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    Ref<Lamp> heldLamp;
    Ref<GameObject> heldBody;
    FieldReader r = Reader({{"lamp", "Body/Lamp"}, {"body", "Body"}});
    r.ReadComponent("lamp", heldLamp);
    r.ReadObject("body", heldBody);
    ASSERT_TRUE(heldLamp && heldBody) << c.why;
    Object::Destroy(c.victim(*this));
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(heldLamp == nullptr, c.lampGone) << c.why;
    EXPECT_EQ(heldBody == nullptr, c.bodyGone) << c.why;
    EXPECT_EQ(heldLamp.get(), nullptr) << c.why;  // reading a gone handle gives none, not a dangling pointer
  }
}

TEST_F(ReferenceTest, AHandlerOfADestroyedSubscriberIsNotCalled) {
  Lamp* survivor = root->AddComponent<Lamp>();
  Event<EventArgs> signal;
  signal.Subscribe(lamp, &Lamp::OnSignal);
  signal.Subscribe(survivor, &Lamp::OnSignal);
  signal.Invoke(nullptr, {});
  ASSERT_EQ(lamp->signals, 1);
  Object::Destroy(lampObject);
  engine.Frame(1.0f / 60.0f);
  signal.Invoke(nullptr, {});  // the sanitizers would catch a call into the freed lamp
  EXPECT_EQ(survivor->signals, 2);
}

}  // namespace
