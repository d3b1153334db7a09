// The one-off compensation for released cars.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "engine/core/GameObject.h"
#include "settings/Compensation01Checker.h"

using GameSettings::MainSettings;

namespace {

class CompensationTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    AddCar("hatch", true);
    AddCar("coupe");
    AddCar("sedan");
    AddCar("tuner");
    store->SetInt("coupe_released", 1);
    store->SetInt("tuner_released", 1);
  }
  // Adds a new checker and runs one frame, as one visit to the scene that holds it.
  void RunCheckerScene() {
    engine::GameObject::Create("Compensation")->AddComponent<GameSettings::Compensation01Checker>();
    engine.RunFrames(1);
  }
};

TEST_F(CompensationTest, PlayerOfAnEarlierVersionGetsItOncePerReleasedCar) {
  store->SetInt("first_time_playing", 1);
  RunCheckerScene();
  // 700 is the money without any compensation, so three payments give 138700.
  EXPECT_EQ(MainSettings::money(), 700 + 3 * 46000);
  EXPECT_EQ(store->GetInt("money"), 700 + 3 * 46000);
  EXPECT_EQ(store->GetInt("compensated_v01"), 1);

  MainSettings::ResetCaches();  // the next start of the game
  // The second checker finds the mark already stored and must pay nothing more.
  RunCheckerScene();
  EXPECT_EQ(MainSettings::money(), 700 + 3 * 46000);
}

TEST_F(CompensationTest, NewPlayerGetsNothingButTheMark) {
  RunCheckerScene();
  // No money was written, so the 700 read below is the default.
  EXPECT_FALSE(store->HasKey("money"));
  EXPECT_EQ(MainSettings::money(), 700);
  EXPECT_EQ(store->GetInt("compensated_v01"), 1);
}

}  // namespace
