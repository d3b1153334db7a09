// The engine sound on a running car: its layers follow the engine's speed and load, fall silent
// when the engine stalls, and a template's bad layers are left out with a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestCar.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "vehicles/car/CarTypes.h"
#include "vehicles/car/EngineSoundBehavior.h"

using namespace Vehicles::Car;

namespace {

// Runs the engine sound on a simulated car and reads back the volume and pitch it writes to the
// audio sources. The fixture builds a car without a driver and gives it three recorded layers,
// each with an on-throttle and an off-throttle source. The tests then set throttle and engine
// speed on the car, step the engine and compare the sources with what the car reports. The last
// test needs no car: it loads the layers from a JSON template and checks which ones are kept.
class EngineSoundBehaviorTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    t = TestCar::OnGroundWithoutDriver(engine);
    // Activation is held back until the three layers and their sources exist, so the sound
    // component does not start on an empty layer list.
    engine.BeginDeferActivation();
    sound = t.root->AddComponent<EngineSoundBehavior>();
    for (float rpm : {1000.0f, 3000.0f, 6000.0f}) {
      EngineSoundBehavior::Layer layer{rpm, Source("on"), Source("off")};
      sound->layers.push_back(layer);
    }
    engine.EndDeferActivation();
  }
  engine::AudioSource* Source(const char* name) {
    auto* go = engine::GameObject::Create(name, &t.root->transform());
    auto* s = go->AddComponent<engine::AudioSource>();
    // Six sources left at 0.7 would add up to 4.2, so the checks for a total near one only pass if
    // the behavior overwrites every volume.
    s->volume = 0.7f;  // whatever the template said, the engine sound decides
    return s;
  }
  /// Sum of the on-throttle and of the off-throttle volumes.
  std::pair<float, float> Volumes() const {
    std::pair<float, float> v{0.0f, 0.0f};
    for (const auto& l : sound->layers) {
      v.first += l.onThrottle->volume;
      v.second += l.offThrottle->volume;
    }
    return v;
  }
  TestCar t;
  EngineSoundBehavior* sound = nullptr;
};

TEST_F(EngineSoundBehaviorTest, LayersFollowTheRevsAndTheLoad) {
  struct Case {
    float rpm, throttle;
  };
  // With layers at 1000, 3000 and 6000 rpm, 1100 and 1500 lie nearest the first, 3400 and 2200
  // nearest the second (2200 is 800 away from 3000 but 1200 from 1000), and 5500 nearest the
  // third. Together they give each layer a turn as the loudest.
  const Case cases[] = {{1100.0f, 0.0f}, {1500.0f, 1.0f}, {3400.0f, 1.0f}, {5500.0f, 0.0f}, {2200.0f, 0.0f}};
  std::vector<std::size_t> loudestLayers;
  for (const Case& c : cases) {
    t.car->accelerationRatio = c.throttle;
    // The speed is set again before each step because the running drivetrain can move it; the
    // fifty steps make one simulated second at each case.
    for (int i = 0; i < 50; ++i) {
      t.car->SetMotorRpm(c.rpm);
      Steps(1);
    }
    // Read back after the last step, since the pitch and the nearest layer must match the speed
    // the engine really has, not the one requested.
    const float rpm = t.car->motorRpm();
    const auto [on, off] = Volumes();
    EXPECT_NEAR(on + off, 1.0f, 0.02f) << c.rpm;
    const float load = t.car->realAcceleration();
    EXPECT_NEAR(on, load, 0.05f) << c.rpm << " rpm, throttle " << c.throttle;
    std::size_t loudest = 0;
    for (std::size_t i = 0; i < sound->layers.size(); ++i) {
      const auto& l = sound->layers[i];
      const float v = l.onThrottle->volume + l.offThrottle->volume;
      const auto& best = sound->layers[loudest];
      if (v > best.onThrottle->volume + best.offThrottle->volume) loudest = i;
      // Pitch is only checked on layers that can be heard. A 3000 rpm recording at 3400 rpm needs
      // a pitch of about 1.13.
      if (v > 0.01f) {
        EXPECT_NEAR(l.onThrottle->pitch * l.rpm, rpm, rpm * 0.03f) << "layer " << i << " at " << c.rpm;
      }
    }
    // The layer recorded nearest the engine's speed is the loudest.
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < sound->layers.size(); ++i) {
      if (std::fabs(sound->layers[i].rpm - rpm) < std::fabs(sound->layers[nearest].rpm - rpm)) nearest = i;
    }
    EXPECT_EQ(loudest, nearest) << c.rpm << " set, " << rpm << " running";
    loudestLayers.push_back(loudest);
  }
  // Sorting comes first because std::unique only drops neighbouring duplicates.
  std::sort(loudestLayers.begin(), loudestLayers.end());
  EXPECT_EQ(std::unique(loudestLayers.begin(), loudestLayers.end()) - loudestLayers.begin(), 3) << "every layer had its turn";
}

TEST_F(EngineSoundBehaviorTest, AStalledEngineFallsSilent) {
  t.car->accelerationRatio = 1.0f;
  Steps(20);
  // Shows that the engine was audible before the stall, so the silence below means something.
  EXPECT_GT(Volumes().first, 0.5f);
  t.car->canDie = true;
  t.car->accelerationRatio = 0.0f;
  t.car->SetMotorRpm(50.0f);
  Steps(30);
  // Without a real stall the silence check would prove nothing, so the test stops here if the
  // engine still runs.
  ASSERT_FALSE(t.car->engineOn());
  const auto [on, off] = Volumes();
  EXPECT_LT(on + off, 0.01f);
}

// Of the five layers 2000 and 5000 stay; 1500 comes after a higher speed, -10 is not a usable
// speed and one has no rpm, which makes the three warnings expected below.
TEST(EngineSoundTemplate, LayersOutOfOrderOrWithoutRpmAreLeftOut) {
  engine::Engine engine;
  engine::RegisterAudioTypes();
  RegisterCarTypes();
  const auto json = nlohmann::json::parse(R"({"name": "car",
    "components": [{"type": "EngineSoundBehavior", "layers": [
      {"rpm": 2000, "onThrottle": "A", "offThrottle": "B"},
      {"rpm": 1500, "onThrottle": "A", "offThrottle": "B"},
      {"rpm": -10, "onThrottle": "A", "offThrottle": "B"},
      {"onThrottle": "A"},
      {"rpm": 5000, "onThrottle": "C", "offThrottle": "D"}]}],
    "children": [{"name": "A", "components": [{"type": "AudioSource"}]}, {"name": "B", "components": [{"type": "AudioSource"}]},
                 {"name": "C", "components": [{"type": "AudioSource"}]}, {"name": "D", "components": [{"type": "AudioSource"}]}]})");
  // Capturing starts before the template is read, so warnings from parsing and from instantiation
  // both count.
  engine::LogCapture log;
  auto tpl = engine::ObjectTemplate::FromJson(json, "Cars/test");
  ASSERT_TRUE(tpl);
  engine::GameObject* go = engine::Instantiate(*tpl);
  ASSERT_TRUE(go);
  auto* sound = go->GetComponent<EngineSoundBehavior>();
  ASSERT_TRUE(sound);
  ASSERT_EQ(sound->layers.size(), 2u);
  EXPECT_FLOAT_EQ(sound->layers[0].rpm, 2000.0f);
  EXPECT_FLOAT_EQ(sound->layers[1].rpm, 5000.0f);
  EXPECT_TRUE(sound->layers[1].onThrottle && sound->layers[1].offThrottle);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "left out"));
  engine.Frame(0.02f);  // no car: the engine sound stays silent rather than failing
  EXPECT_FLOAT_EQ(sound->layers[0].onThrottle->volume, 0.0f);
}

}  // namespace
