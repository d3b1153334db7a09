// The dyno measures torque and power from idle to the rev limit; on the tuning screen it shows the
// next level of a part beside the fitted one and follows every purchase.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "race/records/Dyno.h"
#include "race/records/DynoPanel.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "tuning/TuningManager.h"

namespace {

using Records::Dyno;

TEST(DynoTest, MeasuresEveryStepUpToTheLimitItself) {
  const Dyno::TorqueCurve curve = [](float rpm) { return 100.0f + rpm / 100.0f; };
  struct Case {
    float from, to, step;
    std::size_t points;
    float last;
  };
  const Case cases[] = {
      {1000.0f, 2000.0f, 100.0f, 11u, 2000.0f},  // the steps land on the limit
      {1000.0f, 2050.0f, 100.0f, 12u, 2050.0f},  // the limit is measured too
      {1000.0f, 1000.0f, 100.0f, 1u, 1000.0f},
      {2000.0f, 1000.0f, 100.0f, 0u, 0.0f},      // a backwards range
      {1000.0f, 2000.0f, 0.0f, 0u, 0.0f},        // no step
      {0.0f, 1e9f, 1.0f, 0u, 0.0f},              // more points than anyone needs
  };
  for (const Case& c : cases) {
    const auto points = Dyno::Measure(curve, c.from, c.to, c.step);
    ASSERT_EQ(points.size(), c.points) << c.from << ".." << c.to << " by " << c.step;
    if (points.empty()) continue;
    EXPECT_FLOAT_EQ(points.back().rpm, c.last);
    for (const auto& p : points) {
      EXPECT_FLOAT_EQ(p.torque, curve(p.rpm));
      EXPECT_NEAR(p.power, p.torque * p.rpm * 2.0f * std::numbers::pi_v<float> / 60000.0f, 1e-3f);
    }
  }
  const std::string csv = Dyno::Csv(Dyno::Measure(curve, 1000.0f, 1100.0f, 100.0f));
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "rpm,torque_nm,power_kw");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
}

TEST(DynoTest, ThePanelShowsTheNextLevelAndFollowsAPurchase) {
  engine::Engine e;
  engine::EngineSetup setup;
  setup.store = engine::StoreChoice::InMemory;
  game::SetUpGame(e, std::move(setup), game::Languages::Unloaded);
  auto tpl = GameSettings::MainSettings::cars()[1].vehicleTemplate();
  ASSERT_TRUE(tpl);
  engine::GameObject* car = engine::Instantiate(*tpl);
  auto* tuning = car->GetComponent<TuningManager>();
  ASSERT_TRUE(tuning);
  ASSERT_GT(tuning->GetPerformanceParts()[0].count, 1) << "the car needs two motor levels for this test";
  auto* panel = engine::GameObject::Create("dyno")->AddComponent<Records::DynoPanel>();
  e.Frame(1.0f / 60.0f);
  // "fitted  ->  next"
  const std::string arrow = "  ->  ";
  auto fitted = [&](const std::string& f) { return f.substr(0, f.find(arrow)); };
  const std::string stock = panel->figures();
  ASSERT_NE(stock.find(arrow), std::string::npos) << stock;  // a better motor is for sale
  tuning->SetPerformancePart(TuningManager::PerformancePart::Motor, 1);
  e.Frame(1.0f / 60.0f);
  const std::string bought = panel->figures();
  EXPECT_NE(bought, stock);
  // What was the next level is now the fitted one.
  EXPECT_EQ(fitted(bought), stock.substr(stock.find(arrow) + arrow.size()));
  panel->part = TuningManager::PerformancePart::Nitro;  // nitro does not change the curves
  e.Frame(1.0f / 60.0f);
  EXPECT_EQ(panel->figures(), fitted(bought));
}

}  // namespace
