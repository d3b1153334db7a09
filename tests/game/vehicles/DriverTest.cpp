// Gear shifts: the rating window, refusals, the event and the shift sequence; the one input source.
#include <gtest/gtest.h>

#include <memory>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsManager.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/Clutch.h"
#include "vehicles/car/Differencial.h"
#include "vehicles/car/DriverInputSource.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/RecordedInput.h"
#include "vehicles/car/Transmission.h"

using namespace Vehicles::Car;
using Quality = CarDriverBehavior::GearShiftQuality;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Gives one fixed input and counts how often the driver asked for it.
struct CountingSource : DriverInputSource {
  explicit CountingSource(DriverInput v) : value(v) {}
  DriverInput Next(const CarDriverBehavior&) override {
    ++asked;
    return value;
  }
  DriverInput value;
  int asked = 0;
};

// A car with the default drivetrain (6500 rpm, five gears) and no body: shifts only.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(engine, {}, game::Languages::Unloaded);
    engine.resources().Put(GameSettingsInternal::MainSettingsManager::assetPath(),
                           std::make_shared<GameSettingsInternal::MainSettingsManager>());
    MakeCar();
  }

  void MakeCar() {
    auto* go = engine::GameObject::Create("car");
    car = go->AddComponent<CarBehavior>();
    car->motor = std::make_shared<Motor>();
    car->clutch = std::make_shared<Clutch>();
    car->transmission = std::make_shared<Transmission>();
    car->differential = std::make_shared<Differencial>();
    driver = go->AddComponent<CarDriverBehavior>();
    driver->carBehavior = car;
    driver->onShiftGearEvent.Subscribe([this](engine::Object*, const CarDriverBehavior::GearShiftArgs& a) {
      ++events;
      lastEvent = a.quality;
    });
  }

  // Plays the current shift out (one second with the default gearbox).
  void FinishShift() { engine.RunFrames(70, 1.0f / 60.0f); }

  engine::Engine engine;
  CarBehavior* car = nullptr;
  CarDriverBehavior* driver = nullptr;
  int events = 0;
  Quality lastEvent = Quality::Bad;
};

TEST_F(DriverTest, FirstGearWindowBoundaries) {
  struct Case {
    float rpm;
    Quality expected;
  };
  for (Case c : {Case{5199, Quality::Bad}, Case{5200, Quality::Good}, Case{5914, Quality::Good},
                 Case{5915, Quality::Nice}, Case{6175, Quality::Nice}, Case{6176, Quality::Good}}) {
    MakeCar();
    engine.Frame(1.0f / 60.0f);  // activation: gear-0 window
    driver->ShiftGearWithQuality(1, Quality::Nice);  // entering first gear sets its window (0.91)
    FinishShift();
    ASSERT_EQ(car->gear(), 1);
    car->SetMotorRpm(c.rpm);
    Quality q = Quality::Nice;
    EXPECT_TRUE(driver->ShiftGear(true, q));
    EXPECT_EQ(q, c.expected) << c.rpm;
    EXPECT_EQ(lastEvent, c.expected);
  }
}

TEST_F(DriverTest, RefusedShiftsChangeNothingAndRaiseNoEvent) {
  engine.Frame(1.0f / 60.0f);
  Quality q = Quality::Nice;
  EXPECT_FALSE(driver->ShiftGear(-1, q));  // reverse is never accepted
  EXPECT_EQ(q, Quality::Bad);
  EXPECT_FALSE(driver->ShiftGear(6));  // beyond the top gear
  EXPECT_TRUE(driver->ShiftGear(5));   // the top gear itself
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(driver->ShiftGear(true));  // one shift at a time
  EXPECT_EQ(events, 1);
  EXPECT_EQ(driver->newGear(), 5);
  driver->ShiftGearWithQuality(3, Quality::Good);  // refused too while shifting
  EXPECT_EQ(driver->newGear(), 5);
}

TEST_F(DriverTest, ReplayedShiftRaisesNoEvent) {
  engine.Frame(1.0f / 60.0f);
  driver->ShiftGearWithQuality(1, Quality::Good);
  EXPECT_TRUE(driver->shiftingGear());
  EXPECT_EQ(driver->gearShiftQuality(), Quality::Good);
  EXPECT_EQ(events, 0);
}

TEST_F(DriverTest, FirstRaceShiftIsRatedAgainstTheGearZeroWindow) {
  // The race manager shifts into first gear before the driver's activation: rated Bad, announced.
  EXPECT_TRUE(driver->ShiftGear(1));
  EXPECT_EQ(events, 1);
  EXPECT_EQ(lastEvent, Quality::Bad);
  FinishShift();  // activation ran meanwhile and set the gear-0 window again
  EXPECT_FLOAT_EQ(driver->gearShiftNiceStartPoint(), 0.9f);
  car->SetMotorRpm(0.905f * 6500.0f);  // nice in the gear-0 window, good in first gear's (0.91)
  Quality q;
  EXPECT_TRUE(driver->ShiftGear(true, q));
  EXPECT_EQ(q, Quality::Nice);
}

TEST_F(DriverTest, ShiftPlaysOutThrottleClutchNeutralNewGear) {
  engine.Frame(1.0f / 60.0f);
  driver->ShiftGearWithQuality(1, Quality::Nice);
  FinishShift();
  car->accelerationRatio = 1.0f;
  car->clutchRatio = 1.0f;
  ASSERT_TRUE(driver->ShiftGear(2));
  engine.RunFrames(27, 1.0f / 60.0f);  // 0.45 s: throttle closing, clutch still closed
  EXPECT_LT(car->accelerationRatio, 0.5f);
  EXPECT_FLOAT_EQ(car->clutchRatio, 1.0f);
  engine.RunFrames(15, 1.0f / 60.0f);  // 0.7 s: clutch opening, still in the old gear
  EXPECT_LT(car->clutchRatio, 1.0f);
  EXPECT_EQ(car->gear(), 1);
  engine.RunFrames(12, 1.0f / 60.0f);  // 0.9 s: neutral
  EXPECT_EQ(car->gear(), 0);
  EXPECT_TRUE(driver->shiftingGear());
  engine.RunFrames(8, 1.0f / 60.0f);  // past 1 s: the new gear
  EXPECT_EQ(car->gear(), 2);
  EXPECT_FALSE(driver->shiftingGear());
}

TEST_F(DriverTest, TheInputValueDrivesTheTargets) {
  struct Case {
    const char* why;
    DriverInput input;
    float throttle, clutch;  // targets the car's pedals move towards
    int shiftTo;             // -1: no shift started
  };
  const Case cases[] = {
      {"nothing pressed", {}, 0.0f, 0.0f, -1},
      {"full throttle", {1.0f, 0.0f}, 1.0f, 0.0f, -1},
      {"half throttle, clutch out", {0.5f, 1.0f}, 0.5f, 1.0f, -1},
      {"nitro held", {0.0f, 0.0f, false, false, true}, 0.0f, 0.0f, -1},
      {"shift up", {0.0f, 0.0f, true, false}, 0.0f, 0.0f, 1},
      {"shift down from neutral is refused", {0.0f, 0.0f, false, true}, 0.0f, 0.0f, -1},
      {"both shift requests cancel", {0.0f, 0.0f, true, true}, 0.0f, 0.0f, -1},
  };
  for (const Case& c : cases) {
    MakeCar();
    const int eventsBefore = events;
    driver->SetInputSource(std::make_shared<RecordedInput>(std::vector<DriverInput>{c.input}));
    EXPECT_EQ(driver->input(), c.input) << c.why;
    EXPECT_EQ(car->useNitro, c.input.nitro) << c.why;
    engine.Frame(kDt);
    EXPECT_EQ(driver->shiftingGear(), c.shiftTo >= 0) << c.why;
    EXPECT_EQ(events - eventsBefore, c.shiftTo >= 0 ? 1 : 0) << c.why;
    if (c.shiftTo >= 0) {
      EXPECT_EQ(driver->newGear(), c.shiftTo) << c.why;
      continue;
    }
    // In neutral: no launch curve, the clutch closes with a one-second constant.
    using engine::Mathf::Lerp;
    EXPECT_FLOAT_EQ(car->accelerationRatio, Lerp(0.0f, c.throttle, kDt / driver->accelerationLerp)) << c.why;
    EXPECT_FLOAT_EQ(car->clutchRatio, Lerp(0.0f, c.clutch, kDt / 1.0f)) << c.why;
  }
}

TEST_F(DriverTest, ASecondSourceReplacesTheFirst) {
  auto first = std::make_shared<CountingSource>(DriverInput{1.0f, 1.0f});
  auto second = std::make_shared<CountingSource>(DriverInput{0.0f, 0.5f, false, false, true});
  driver->SetInputSource(first);
  engine.RunFrames(3, kDt);
  EXPECT_EQ(first->asked, 4);  // once when set, then once per frame
  driver->SetInputSource(second);
  engine.RunFrames(3, kDt);
  EXPECT_EQ(first->asked, 4);
  EXPECT_EQ(second->asked, 4);
  EXPECT_EQ(driver->inputSource(), second);
  EXPECT_EQ(driver->input(), second->value);
  EXPECT_FLOAT_EQ(driver->acceleration(), 0.0f);
  EXPECT_FLOAT_EQ(driver->clutchRatio(), 0.5f);
  EXPECT_TRUE(car->useNitro);
}

TEST_F(DriverTest, ARecordingPastItsEndHoldsThePedalsAndShiftsNoMore) {
  auto recording = std::make_shared<RecordedInput>(std::vector<DriverInput>{{0.0f, 0.0f}, {0.7f, 1.0f, true, false}});
  driver->SetInputSource(recording);
  engine.Frame(kDt);  // the second input is taken at the end of this frame: the shift into first
  EXPECT_TRUE(recording->finished());
  FinishShift();
  ASSERT_EQ(car->gear(), 1);
  EXPECT_FALSE(driver->shiftingGear());  // the held input asks for no second shift
  EXPECT_EQ(events, 1);
  EXPECT_FLOAT_EQ(driver->acceleration(), 0.7f);
  EXPECT_FLOAT_EQ(driver->clutchRatio(), 1.0f);
}

}  // namespace
