// The player's controls in the race scene: the pedal before and after the intro, the spacing of
// up-shift presses, the rated message and the class-wide shift notification, and the dials.
#include <gtest/gtest.h>

#include <vector>

#include "RaceSceneFixture.h"
#include "cameras/PlayerGearShifts.h"
#include "engine/core/Time.h"
#include "race/CarController.h"
#include "settings/Language.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/HeldInput.h"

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

}  // namespace
