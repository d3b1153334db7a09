// Each kind of routine wait resumes at its phase, and routines die with their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Runs coroutines on a component while the test advances the engine frame by frame, and checks
// when each wait lets them go on. Host's callbacks write to the same log as the first routine, so
// the order of the strings shows in which phase it resumed. The other routines report through
// pointers to the test's locals, which must stay valid for as long as the routine can resume.
struct Host : Component {
  std::vector<std::string> log;
  void Update() override { log.push_back("update"); }
  void FixedUpdate() override { log.push_back("fixed"); }
  void OnPostRender() override { log.push_back("postrender"); }
};

Routine WaitsForEachKind(Host* h) {
  h->log.push_back("begin");
  co_await NextFrame{};
  h->log.push_back("next");
  co_await WaitForFixedUpdate{};
  h->log.push_back("after-step");
  co_await WaitForEndOfFrame{};
  h->log.push_back("end-of-frame");
  co_await WaitForSeconds{0.1f};
  h->log.push_back("seconds");
}

TEST(RoutineTest, EachWaitResumesAtItsPhase) {
  Engine engine;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  engine.Frame(0.02f);  // Start runs; one step
  h->log.clear();
  h->StartCoroutine(WaitsForEachKind(h));
  EXPECT_EQ(h->log, (std::vector<std::string>{"begin"}));  // the first part runs at once
  h->log.clear();

  engine.Frame(0.02f);
  // next frame: resumes after Update; then waits for a physics step (none left in this frame).
  EXPECT_EQ(h->log, (std::vector<std::string>{"fixed", "update", "next", "postrender"}));
  h->log.clear();
  engine.Frame(0.02f);
  // after the next step's simulation, then at the end of that same frame.
  EXPECT_EQ(h->log, (std::vector<std::string>{"fixed", "after-step", "update", "postrender", "end-of-frame"}));
  h->log.clear();
  engine.RunFrames(4, 0.02f);  // 0.08 s
  // The wait began at the end of the previous frame, so four frames make 0.08 s of the 0.1 s. Host
  // keeps logging too, hence a count of one string and not a comparison of the whole log.
  EXPECT_EQ(std::count(h->log.begin(), h->log.end(), "seconds"), 0);
  // Six frames make 0.12 s. Going clearly past 0.1 s avoids relying on how five float steps of
  // 0.02 add up.
  engine.RunFrames(2, 0.02f);
  EXPECT_EQ(std::count(h->log.begin(), h->log.end(), "seconds"), 1);
  EXPECT_EQ(engine.scheduler().runningCount(), 0);
}

// Never returns by itself: it gives control back at each wait and ends only when stopped from
// outside.
Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

TEST(RoutineTest, RoutinesStopWithTheirOwner) {
  Engine engine;
  auto* go = GameObject::Create("h");
  auto* h = go->AddComponent<Host>();
  int ticks = 0;
  auto handle = h->StartCoroutine(Forever(&ticks));
  engine.RunFrames(3);
  // One tick from the part that runs inside StartCoroutine, then one for each of the three frames:
  // 1 + 3 = 4.
  EXPECT_EQ(ticks, 4);
  // Hiding the object ends its routines and does not merely pause them: the handle stops running
  // and the scheduler is left empty.
  go->SetActive(false);
  engine.RunFrames(3);
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(engine.scheduler().runningCount(), 0);
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child");
  co_await WaitForSeconds{0.05f};
  log->push_back("child done");
}

Routine Parent(std::vector<std::string>* log) {
  // The child starts inside the parent's first part, so "child" is logged before any frame runs.
  // The parent goes on only after the child's last line.
  co_await Child(log);
  log->push_back("parent after child");
}

TEST(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
  Engine engine;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> log;
  h->StartCoroutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"child"}));
  engine.RunFrames(10, 0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent after child"}));
}

TEST(RoutineTest, WaitUntilAndStop) {
  Engine engine;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  bool flag = false;
  int resumed = 0;
  // The lambda captures nothing and takes its state as parameters: parameters are copied into the
  // coroutine's own frame, while captures would stay in the closure object.
  auto r = [](bool* f, int* n) -> Routine {
    co_await WaitUntil{[f] { return *f; }};
    ++*n;
  };
  h->StartCoroutine(r(&flag, &resumed));
  engine.RunFrames(3);
  EXPECT_EQ(resumed, 0);
  flag = true;
  engine.RunFrames(1);
  EXPECT_EQ(resumed, 1);

  int ticks = 0;
  auto handle = h->StartCoroutine(Forever(&ticks));
  h->StopCoroutine(handle);
  engine.RunFrames(3);
  // The single tick came from starting; the stop took effect before the first frame could resume
  // it.
  EXPECT_EQ(ticks, 1);
}

TEST(RoutineTest, SecondsStandStillAtTimeScaleZeroButRealtimeRunsOn) {
  Engine engine;
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  int game = 0, real = 0;
  auto wait = [](int* n) -> Routine {
    co_await WaitForSeconds{0.1f};
    ++*n;
  };
  auto waitReal = [](int* n) -> Routine {
    co_await WaitForSecondsRealtime{0.1f};
    ++*n;
  };
  h->StartCoroutine(wait(&game));
  h->StartCoroutine(waitReal(&real));
  Time::SetTimeScale(0.0f);
  // Twenty frames of 0.01 s make 0.2 s, twice the wait, yet at scale 0 no game time passes.
  engine.RunFrames(20, 0.01f);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
}

}  // namespace
