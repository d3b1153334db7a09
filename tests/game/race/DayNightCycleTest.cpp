// Time of day: night and day either side of 06:42 and 18:18, the light and sky in between, and
// the drawn time's hour and minutes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "race/DayNightCycle.h"

namespace {

class DayNightCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sun = engine::GameObject::Create("sun")->AddComponent<engine::Light>();
    cycle = engine::GameObject::Create("cycle")->AddComponent<DayNightCycle>();
    cycle->sunLight = sun;
    cycle->dayMaterial = std::make_shared<engine::Material>("day");
    cycle->nightMaterial = std::make_shared<engine::Material>("night");
  }

  static float At(int hours, int minutes) { return static_cast<float>(hours * 60 + minutes) / 1440.0f; }

  engine::Engine engine;
  engine::Light* sun = nullptr;
  DayNightCycle* cycle = nullptr;
};

TEST_F(DayNightCycleTest, NightBefore0642AndAfter1818) {
  struct Case {
    int hours, minutes;
    bool night;
  };
  for (Case c : {Case{0, 0, true}, Case{5, 59, true}, Case{6, 40, true}, Case{6, 44, false}, Case{12, 0, false},
                 Case{18, 16, false}, Case{18, 20, true}, Case{19, 30, true}, Case{23, 59, true}}) {
    cycle->ApplyTime(At(c.hours, c.minutes));
    EXPECT_EQ(DayNightCycle::isNight, c.night) << c.hours << ":" << c.minutes;
    EXPECT_EQ(cycle->currentHour, c.hours);
    EXPECT_EQ(engine::RenderSettings::skybox()->shader, c.night ? "night" : "day") << c.hours;
  }
}

TEST_F(DayNightCycleTest, LightAndSkyFollowTheDaylight) {
  struct Case {
    int hours, minutes;
    float daylight;  // the default curve's value
  };
  // 12:30 is halfway through the light curve, where it peaks.
  for (Case c : {Case{3, 0, 0.0f}, Case{12, 30, 1.0f}}) {
    cycle->ApplyTime(At(c.hours, c.minutes));
    const float e = c.daylight;
    EXPECT_NEAR(engine::RenderSettings::ambientLight().g, 0.1f + (0.8f - 0.1f) * e, 1e-4f) << c.hours;
    EXPECT_NEAR(sun->intensity, 0.4f + 0.6f * e, 1e-4f) << c.hours;
    EXPECT_NEAR(engine::RenderSettings::skybox()->GetColor("_Tint").r, 0.5f + 0.5f * e, 1e-4f) << c.hours;
  }
  // The tint went onto a copy: the shared sky stays as the designer made it.
  EXPECT_FALSE(cycle->dayMaterial->HasProperty("_Tint"));
}

TEST_F(DayNightCycleTest, TheDrawnTimeComesFromTheGlobalGenerator) {
  auto* drawn = engine::GameObject::Create("drawn")->AddComponent<DayNightCycle>();
  EXPECT_GE(drawn->currentTime, 0.0f);
  EXPECT_LE(drawn->currentTime, 1.0f);
  EXPECT_EQ(drawn->currentHour, static_cast<int>(24.0f * drawn->currentTime));
  EXPECT_EQ(DayNightCycle::isNight, drawn->DaylightAt(24.0f * drawn->currentTime) < 0.5f);
}

}  // namespace
