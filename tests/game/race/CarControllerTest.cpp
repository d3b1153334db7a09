// The player's controls in the race scene: the pedal before and after the intro, the spacing of
// up-shift presses, the rated message and the class-wide shift notification, and the dials.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "RaceSceneFixture.h"
#include "cameras/PlayerGearShifts.h"
#include "engine/core/Time.h"
#include "race/BetMenu.h"
#include "race/CarController.h"
#include "settings/Language.h"
#include "ui/UICircleProgress.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/HeldInput.h"
#include "vehicles/car/Motor.h"

namespace {

using CarControllerTest = RaceSceneTest;

TEST_F(CarControllerTest, PedalDoesNothingBeforeTheIntroEnds) {
  CarController* controls = manager->carController.get();
  ASSERT_NE(controls, nullptr);
  auto& input = GameplayManager::player.input->value;
  const float rollIn = input.throttle;
  controls->AccelerationPedal(true);
  EXPECT_FLOAT_EQ(input.throttle, rollIn);
  ReachTheLine();
  controls->AccelerationPedal(true);
  EXPECT_FLOAT_EQ(input.throttle, 1.0f);
  controls->AccelerationPedal(false);
  EXPECT_FLOAT_EQ(input.throttle, 0.0f);
}

TEST_F(CarControllerTest, ShiftPressesAreSpacedAndRatedShiftsAnnounced) {
  CarController* controls = manager->carController.get();
  std::vector<float> shifts;
  std::vector<int> announced;
  GameplayManager::player.driverBehavior->onShiftGearEvent.Subscribe(
      [&](engine::Object*, const Vehicles::Car::CarDriverBehavior::GearShiftArgs&) { shifts.push_back(engine::Time::time()); });
  const auto id = Cameras::PlayerGearShifts().Subscribe([&](engine::Object*, const int& gear) { announced.push_back(gear); });
  ReachTheLine();
  manager->SetBet(100);
  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 7.0f));
  engine.RunFrames(240, kFrame);  // four seconds: the first press is free
  struct Press {
    float after;  // seconds after the previous press
    std::size_t shiftsSoFar;
  };
  for (Press p : {Press{0.0f, 1}, Press{1.0f, 1}, Press{2.5f, 2}, Press{1.5f, 2}, Press{3.1f, 3}}) {
    engine.RunFrames(static_cast<int>(p.after / kFrame), kFrame);
    controls->GearUp();
    engine.Frame(kFrame);
    EXPECT_EQ(shifts.size(), p.shiftsSoFar) << "press " << p.after << " s after the last";
  }
  Cameras::PlayerGearShifts().Unsubscribe(id);
  EXPECT_EQ(announced.size(), shifts.size());
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(announced.front(), 2);
  auto* message = controls->gearShiftMessage.get();
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->gameObject().activeSelf());
  const auto q = GameplayManager::player.driverBehavior->gearShiftQuality();
  const char* key = q == Vehicles::Car::CarDriverBehavior::GearShiftQuality::Nice   ? "nice_shift"
                    : q == Vehicles::Car::CarDriverBehavior::GearShiftQuality::Good ? "good_shift"
                                                                                    : "bad_shift";
  EXPECT_EQ(message->text(), GameSettings::Language::GetString(key).value_or(key));
  engine.RunFrames(static_cast<int>(2.1f / kFrame), kFrame);
  EXPECT_FALSE(message->gameObject().activeSelf()) << "the rating shows for two seconds";
}

// The on-screen controls, touched as a finger would: the pedal holds the throttle while pressed,
// the up-shift button asks for a shift once the race runs.
using TouchControlsTest = TouchRaceSceneTest;

TEST_F(TouchControlsTest, ThePedalAndTheShiftButtonAnswerTouches) {
  ReachTheLine();
  auto* bet = engine.FindObjectOfType<BetMenu>();
  ASSERT_NE(bet, nullptr);
  bet->Continue();
  manager->SetBet(bet->bet);
  engine.Frame(kFrame);
  CarController* controls = manager->carController.get();
  ASSERT_TRUE(controls && controls->accelerationPedal);
  auto& value = GameplayManager::player.input->value;
  Press(*controls->accelerationPedal);
  EXPECT_FLOAT_EQ(value.throttle, 1.0f);
  Release();
  EXPECT_FLOAT_EQ(value.throttle, 0.0f);

  ASSERT_TRUE(RunUntil([] { return GameplayManager::raceStarted; }, 15.0f));
  ASSERT_TRUE(RunUntil([&] { return controls->shiftButtons && controls->shiftButtons->activeInHierarchy(); }, 1.0f));
  ASSERT_TRUE(RunUntil([] { return engine::Time::time() > 0.0f; }, 1.0f));
  engine::Transform* up = controls->shiftButtons->transform().Find("Up");
  ASSERT_NE(up, nullptr);
  int shifts = 0;
  GameplayManager::player.driverBehavior->onShiftGearEvent.Subscribe(
      [&](engine::Object*, const Vehicles::Car::CarDriverBehavior::GearShiftArgs&) { ++shifts; });
  RunUntil([] { return false; }, 3.5f);  // past the spacing of shift presses
  Press(up->gameObject());
  Release();
  EXPECT_EQ(shifts, 1);
}

TEST_F(CarControllerTest, DialAngles) {
  const CarController* c = manager->carController.get();
  struct Case {
    float value;
    float rpmAngle, turboAngle;
  };
  // The rev dial sweeps 250 degrees over 8000 rpm; the turbo needle 117 degrees at no boost.
  for (Case k : {Case{0.0f, -90.0f, 117.0f}, Case{1.0f, -90.0f - 250.0f / 8000.0f, 117.0f - 217.0f * 2.5f / 3.0f}}) {
    EXPECT_NEAR(c->RpmNeedleAngle(k.value), k.rpmAngle, 1e-3f);
    EXPECT_NEAR(c->TurboNeedleAngle(k.value), k.turboAngle, 1e-2f);
  }
  EXPECT_NEAR(c->RpmNeedleAngle(8000.0f), -340.0f, 1e-3f);
  EXPECT_NEAR(c->TurboNeedleAngle(1.0f), -63.8f, 0.1f);
}

// Where an arc of the rev dial starts and ends, as counter-clockwise angles in degrees from +x
// (the dial's own angles): its mesh's first and last vertex, turned by the arc's rotation.
struct ArcEnds {
  float from, to;
};
ArcEnds EndsOnTheDial(GameUI::UICircleProgress& arc) {
  engine::VertexHelper vh;
  arc.BuildMesh(vh);
  const auto& v = vh.vertices();
  if (v.empty()) return {NAN, NAN};
  const float turn = arc.transform().localEulerAngles().z;
  auto angle = [turn](const engine::Vector3& p) { return std::atan2(p.y, p.x) * 180.0f / std::numbers::pi_v<float> + turn; };
  return {angle(v.front().position), angle(v.back().position)};
}
// The same angle as seen on the dial: the difference to `expected` folded into (-180, 180].
float Off(float angle, float expected) { return std::remainder(angle - expected, 360.0f); }

TEST_F(CarControllerTest, ArcsSpanTheShiftWindowsOnTheDialInEveryGear) {
  CarController* c = manager->carController.get();
  ASSERT_TRUE(c->goodCircleProgress && c->niceCircleProgress);
  auto* driver = GameplayManager::player.driverBehavior.get();
  const float maxRpm = static_cast<float>(GameplayManager::player.carBehavior->motor->maxRpm);
  // The dial's angle of an engine speed: clockwise from the start angle over the dial's range.
  auto dial = [&](float fraction) {
    const auto& m = c->rpmMeter;
    return m.startAngle - fraction * maxRpm / static_cast<float>(m.maxRpm) * (m.startAngle - m.endAngle);
  };
  ReachTheLine();
  for (int shiftTo : {0, 2, 3}) {  // 0: the window the car was spawned with
    SCOPED_TRACE(shiftTo);
    if (shiftTo > 0) {
      ASSERT_TRUE(driver->ShiftGear(shiftTo));
      ASSERT_TRUE(RunUntil([&] { return !driver->shiftingGear(); }, 3.0f));
    }
    c->UpdateGearShiftBars();
    struct Case {
      GameUI::UICircleProgress* arc;
      float fromFraction, toFraction;
    };
    const Case cases[] = {{c->goodCircleProgress.get(), driver->gearShiftGoodStartPoint(), 1.0f},
                          {c->niceCircleProgress.get(), driver->gearShiftNiceStartPoint(), driver->gearShiftNiceEndPoint()}};
    for (const Case& k : cases) {
      SCOPED_TRACE(k.arc->gameObject().name());
      const ArcEnds ends = EndsOnTheDial(*k.arc);
      EXPECT_NEAR(Off(ends.from, dial(k.fromFraction)), 0.0f, 0.05f);
      EXPECT_NEAR(Off(ends.to, dial(k.toFraction)), 0.0f, 0.05f);
      // Clockwise, and no further round than the window: the sweep is the window's share of the dial.
      EXPECT_NEAR(k.arc->progress() * 360.0f, dial(k.fromFraction) - dial(k.toFraction), 0.05f);
    }
  }
}

}  // namespace
