// The frame loop calls handlers in its documented order and honours the time scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Points to the running fixture's trace and does not own it. The handlers use it unchecked, so
// tracing types belong only in FrameLoopTest tests, where SetUp has set it.
std::vector<std::string>* g_trace = nullptr;

// Marks the engine's own physics and render steps, so their place among the component handlers
// shows up in the same trace.
class TraceSystem : public ISystem {
 public:
  void OnFixedStep(float) override { g_trace->push_back("physics"); }
  void OnRender() override { g_trace->push_back("render"); }
};

// Writes one word for each handler call. AddComponent constructs it without arguments, so it
// reaches the trace through the global pointer.
class Tracer : public Component {
 public:
  void Awake() override { g_trace->push_back("awake"); }
  void OnEnable() override { g_trace->push_back("enable"); }
  void Start() override { g_trace->push_back("start"); }
  void FixedUpdate() override { g_trace->push_back("fixed"); }
  void Update() override { g_trace->push_back("update"); }
  void LateUpdate() override { g_trace->push_back("late"); }
  void OnPreRender() override { g_trace->push_back("prerender"); }
  void OnPostRender() override { g_trace->push_back("postrender"); }
  void OnDisable() override { g_trace->push_back("disable"); }
  void OnDestroy() override { g_trace->push_back("destroy"); }
};

// Lends its vector to the handlers for the length of one test. An Engine local to the test body is
// gone before TearDown runs, so handlers called while it shuts down still find the trace.
class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(FrameLoopTest, PhasesRunInOrderWithSeveralPhysicsStepsPerFrame) {
  Engine engine;
  TraceSystem system;
  engine.AddSystem(&system, engine::LoopSlot::Tools);
  auto* go = GameObject::Create("tracer");
  go->AddComponent<Tracer>();
  // Awake and OnEnable run inside AddComponent; Start waits for the first frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"awake", "enable"}));
  trace.clear();

  engine.Frame(0.05f);  // 2.5 steps of 0.02 s: two steps now, the half carried over
  std::vector<std::string> first = {"start",  "fixed",     "physics", "fixed",      "physics",
                                    "update", "late",      "prerender", "render", "postrender"};
  EXPECT_EQ(trace, first);
  trace.clear();

  engine.Frame(0.05f);  // 0.01 carried + 0.05 = three steps
  // "start" is missing because it ran in the first frame and runs only once.
  std::vector<std::string> second = {"fixed",  "physics", "fixed",     "physics", "fixed",
                                     "physics", "update", "late", "prerender", "render", "postrender"};
  EXPECT_EQ(trace, second);
  trace.clear();

  Object::Destroy(go);  // outside a frame: at once
  EXPECT_EQ(trace, (std::vector<std::string>{"disable", "destroy"}));
}

TEST_F(FrameLoopTest, DestroyInsideAFrameWaitsForTheFrameEnd) {
  Engine engine;
  auto* go = GameObject::Create("victim");
  go->AddComponent<Tracer>();
  // A Ref compares equal to null once its object is gone, so the test can ask about the victim
  // without touching freed memory.
  Ref<GameObject> ref(go);
  // Looks at its target straight after asking for the destruction, still inside the same Update,
  // where the object must be alive.
  struct Killer : Component {
    Ref<GameObject> target;
    bool stillThere = false;
    void Update() override {
      Object::Destroy(target.get());
      stillThere = target != nullptr;
    }
  };
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->target = ref;
  engine.Frame(0.016f);
  EXPECT_TRUE(killer->stillThere);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_FALSE(ref);
}

TEST_F(FrameLoopTest, TimeScaleZeroStopsGameClockStepsAndDelayedCalls) {
  Engine engine;
  auto* t = GameObject::Create("t")->AddComponent<Tracer>();
  int calls = 0;
  // The delay runs on game time. The first frame uses up 0.016 s of it, leaving 0.084 s when the
  // clock is stopped.
  t->Invoke([&] { ++calls; }, 0.1f);
  engine.Frame(0.016f);
  // Drops the entries of the normal frame, so the counts below cover the stopped frames only.
  trace.clear();
  Time::SetTimeScale(0.0f);
  double before = engine.time().time;
  // 30 frames of 0.016 s add 0.48 s of unscaled time, well over the 0.4 checked below, while game
  // time must not move at all.
  engine.RunFrames(30, 0.016f);
  EXPECT_EQ(engine.time().time, before);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "fixed"), 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "update"), 30);  // frames still run
  EXPECT_GT(engine.time().unscaledTime, 0.4);

  Time::SetTimeScale(1.0f);
  // 0.16 s of game time covers the 0.084 s still to wait, so the call comes exactly once.
  engine.RunFrames(10, 0.016f);
  EXPECT_EQ(calls, 1);
}

TEST_F(FrameLoopTest, InactiveObjectsSleepAndWakeLater) {
  Engine engine;
  auto* parent = GameObject::Create("parent");
  // The parent is switched off before the child exists, so the tracer is added under an inactive
  // parent and must not even be woken.
  parent->SetActive(false);
  auto* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Tracer>();
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  engine.Frame(0.016f);
  EXPECT_TRUE(trace.empty());
  parent->SetActive(true);
  // Activation delivers the held-back Awake together with OnEnable, at once and without a frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"awake", "enable"}));
  parent->SetActive(false);
  EXPECT_EQ(trace.back(), "disable");
}

TEST_F(FrameLoopTest, DelayedCallsByNameAndCancel) {
  Engine engine;
  auto* t = GameObject::Create("t")->AddComponent<Tracer>();
  int hits = 0;
  // Ties the name to a callable; Invoke, InvokeRepeating, IsInvoking and CancelInvoke then refer
  // to it by that name.
  t->RegisterMethod("Hit", [&] { ++hits; });
  t->Invoke("Hit", 0.05f);
  // Now two calls wait under the same name: a single one at 0.05 s and a repeating one that starts
  // at 0.2 s.
  t->InvokeRepeating("Hit", 0.2f, 0.1f);
  EXPECT_TRUE(t->IsInvoking("Hit"));
  engine.RunFrames(6, 0.01f);  // 0.06 s
  EXPECT_EQ(hits, 1);
  engine.RunFrames(25, 0.01f);  // 0.31 s: repeating at 0.2 and 0.3
  EXPECT_EQ(hits, 3);
  t->CancelInvoke("Hit");
  EXPECT_FALSE(t->IsInvoking("Hit"));
  // Another 0.3 s would bring further repeats, from 0.4 s on, if the cancel had left the repeating
  // call in place.
  engine.RunFrames(30, 0.01f);
  EXPECT_EQ(hits, 3);
}

TEST_F(FrameLoopTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  Engine engine;
  // Throws from every Update. The tracer on the other object must still get its own update in that
  // frame.
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("\"part\" is out of length."); }
  };
  GameObject::Create("a")->AddComponent<Thrower>();
  GameObject::Create("b")->AddComponent<Tracer>();
  LogCapture log;
  engine.Frame(0.016f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"part\" is out of length."));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "update"), trace.end());
}

}  // namespace

namespace {

// Writes its name into the trace as each frame begins.
class NamedSystem : public ISystem {
 public:
  explicit NamedSystem(std::string name) : m_name(std::move(name)) {}
  void OnFrameBegin() override { g_trace->push_back(m_name); }

 private:
  std::string m_name;
};

TEST_F(FrameLoopTest, SystemsRunInTheirSlotsWhateverTheOrderTheyWereAddedIn) {
  Engine engine;
  NamedSystem render("render"), input("input"), ui("ui"), tool("tool");
  LogCapture log;
  // Added in the order tool, render, ui, input, which differs from the expected order, so the
  // trace can only come from the slots.
  engine.AddSystem(&tool, LoopSlot::Tools);
  engine.AddSystem(&render, LoopSlot::Render);
  engine.AddSystem(&ui, LoopSlot::UiEvents);
  engine.AddSystem(&input, LoopSlot::Input);
  engine.Frame(0.01f);
  EXPECT_EQ(trace, (std::vector<std::string>{"input", "ui", "render", "tool"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FrameLoopTest, TwoSystemsInOneEngineSlotAreLoggedButToolsMayShare) {
  struct Case {
    LoopSlot slot;
    int errors;
  };
  for (Case c : {Case{LoopSlot::Input, 1}, Case{LoopSlot::Render, 1}, Case{LoopSlot::Tools, 0}}) {
    // A fresh engine for each case keeps the slots filled by the one before from causing errors
    // here. No frame is run: the clash is logged when the second system is added.
    Engine engine;
    NamedSystem a("a"), b("b");
    LogCapture log;
    engine.AddSystem(&a, c.slot);
    engine.AddSystem(&b, c.slot);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << static_cast<int>(c.slot);
  }
}

TEST_F(FrameLoopTest, InstallingASystemOfTheSameKindReplacesTheFirstInTheLoop) {
  Engine engine;
  LogCapture log;
  auto first = std::make_shared<NamedSystem>("first");
  std::weak_ptr<NamedSystem> firstAlive = first;
  NamedSystem& installed = engine.InstallSystem(first, LoopSlot::Input);
  EXPECT_EQ(&installed, first.get());
  // Gives up the test's own share, so the weak pointer expires as soon as the engine lets go of
  // the first system.
  first.reset();
  // Same type, so it takes the first one's place. The Input slot was occupied, but a replacement
  // is not logged as a clash.
  engine.InstallSystem(std::make_shared<NamedSystem>("second"), LoopSlot::Input);
  EXPECT_TRUE(firstAlive.expired());  // released, so the loop must not call it any more
  engine.Frame(0.01f);
  EXPECT_EQ(trace, (std::vector<std::string>{"second"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
