/*
 * Runs a bare engine for 240 equal frames and prints what its objects did. The engine is set up
 * before the objects are created, and the movers' positions are read while it still stands. The
 * announcer prints during the frames, through the stream it was handed.
 */
#include "demos/LoopDemo.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "engine/core/NumberFormat.h"

namespace demos {

namespace {

using namespace engine;

// Moves its object to the right at a steady speed on the physics clock.
class Mover : public Component {
 public:
  float speed = 1.0f;
  void FixedUpdate() override { transform().Translate({speed * Time::deltaTime(), 0, 0}); }
};

class Announcer : public Component {
 public:
  // Set right after AddComponent, before the first frame, because the calls begun in Start write
  // through it.
  std::ostream* out = nullptr;
  void Start() override {
    // Registered first, since Invoke refers to the call by this name.
    RegisterMethod("Announce", [this] { *out << "  delayed call at t=" << Clock() << " s\n"; });
    Invoke("Announce", 1.5f);
    StartCoroutine(CountDown());
  }

 private:
  static std::string Clock() { return NumberFormat::Format(Time::time(), "0.00"); }
  Routine CountDown() {
    for (int i = 3; i > 0; --i) {
      *out << "  routine: " << i << " (t=" << Clock() << " s)\n";
      // Waits after 3, 2 and 1, so "go!" comes about 3 s in, within the 4 s run.
      co_await WaitForSeconds{1.0f};
    }
    *out << "  routine: go! (t=" << Clock() << " s)\n";
  }
};

}  // namespace

int RunLoopDemo(std::ostream& out) {
  Engine engine;
  SetUpEngine(engine, {});  // the bare loop: no window, sound, input or store
  out << "loop demo: 3 objects, a delayed call and a routine, 4 s at 60 frames per second\n";
  float speeds[] = {1.0f, 2.5f, 4.0f};
  std::vector<GameObject*> movers;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = GameObject::Create("mover " + std::to_string(i + 1));
    go->AddComponent<Mover>()->speed = speeds[i];
    movers.push_back(go);
  }
  GameObject::Create("announcer")->AddComponent<Announcer>()->out = &out;
  // At 2.5 units per second the second mover ends near x=10.
  engine.RunFrames(240, 1.0f / 60.0f);
  for (GameObject* go : movers)
    out << "  " << go->name() << " moved to x=" << NumberFormat::Format(go->transform().position().x, "0.00") << "\n";
  out << "loop demo: " << engine.time().frameCount << " frames, "
      << NumberFormat::Format(engine.time().time, "0.00") << " s of game time\n";
  return 0;
}

}  // namespace demos
