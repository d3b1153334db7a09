// The computer driver: where its shift targets fall for poor and rich players, and that it leaves
// the driver alone until the bet is placed (its shift spacing is tested in the race scene).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TestCar.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "vehicles/car/AICarController.h"
#include "vehicles/car/HeldInput.h"

using namespace Vehicles::Car;

namespace {

class AICarControllerTest : public VehicleTest {
 protected:
  AICarController* AddComputer(TestCar& t) {
    auto* ai = t.root->AddComponent<AICarController>();
    ai->carBehavior = t.car;
    ai->carDriverBehavior = t.driver;
    ai->betDone = &betDone;
    ai->raceStarted = &raceStarted;
    return ai;
  }
  bool betDone = false;
  bool raceStarted = false;
};

TEST_F(AICarControllerTest, TargetSpreadFollowsThePlayersMoney) {
  struct Case {
    int money;
    float lowest, highest;  // where every draw must fall
    float minSpread;        // how much of that range a thousand draws must cover
  };
  // First gear of a five-speed box: good start 0.8, nice window 0.91..0.95.
  for (Case c : {Case{100, 0.8f, 0.99f, 0.17f}, Case{30000, 0.917f, 0.936f, 0.015f}}) {
    TestCar t = TestCar::Make(engine);
    engine.Frame(0.02f);
    t.driver->ShiftGearWithQuality(1, CarDriverBehavior::GearShiftQuality::Nice);  // first gear's window
    ASSERT_FLOAT_EQ(t.driver->gearShiftNiceStartPoint(), 0.91f);
    GameSettings::MainSettings::SetMoney(c.money);
    auto* ai = AddComputer(t);
    engine::Random::InitState(7);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 1000; ++i) {
      ai->NewTargetPoint();
      lo = std::min(lo, ai->currentTargetPoint);
      hi = std::max(hi, ai->currentTargetPoint);
    }
    EXPECT_GE(lo, c.lowest - 1e-4f) << c.money;
    EXPECT_LE(hi, c.highest + 1e-4f) << c.money;
    EXPECT_GE(hi - lo, c.minSpread) << c.money;
  }
}

TEST_F(AICarControllerTest, TargetPointFormulaAtTheEnds) {
  struct Case {
    float r;
    int money;
    float expected;
  };
  // Skill is money / 15000 * 0.9, at most 0.9; the nice window's middle here is 0.93.
  for (Case c : {Case{0.8f, 0, 0.8f}, Case{0.8f, 100, 0.8f + 0.006f * 0.13f}, Case{0.99f, 30000, 0.1f * 0.99f + 0.837f},
                 Case{0.8f, 15000, 0.1f * 0.8f + 0.837f}, Case{0.8f, 7500, 0.8f + 0.45f * 0.13f}}) {
    EXPECT_NEAR(AICarController::TargetPoint(c.r, c.money, 0.91f, 0.95f), c.expected, 1e-5f) << c.r << " " << c.money;
  }
}

TEST_F(AICarControllerTest, LeavesTheDriverAloneUntilTheBetAndClosesTheClutchAtTheStart) {
  TestCar t = TestCar::Make(engine);
  auto* ai = AddComputer(t);
  // The roll-in's input, handed over as the race manager does.
  ai->input = std::make_shared<HeldInput>();
  ai->input->value.throttle = 0.3f;
  ai->input->value.clutch = 0.4f;
  t.driver->SetInputSource(ai->input);
  Steps(10);
  EXPECT_FLOAT_EQ(t.driver->acceleration(), 0.3f);
  EXPECT_FLOAT_EQ(t.driver->clutchRatio(), 0.4f);
  betDone = true;
  Steps(1);
  EXPECT_FLOAT_EQ(t.driver->acceleration(), 1.0f);
  EXPECT_FLOAT_EQ(t.driver->clutchRatio(), 0.4f);
  raceStarted = true;
  Steps(1);
  EXPECT_FLOAT_EQ(t.driver->clutchRatio(), 1.0f);
}

}  // namespace
