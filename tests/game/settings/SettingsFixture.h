#pragma once
// A fresh engine with an in-memory preference store and a settings asset made in code, and
// every class-wide cache of the settings forgotten, so each test starts as a new install.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameSetup.h"
#include "GameTypes.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsManager.h"
#include "engine/platform/PreferenceStore.h"
#include "settings/Utils.h"

/// The gameplay constants every new settings asset and the shipped one carry.
inline void ExpectDefaultGameplay(const GameSettings::MainSettings::Gameplay& g) {
  EXPECT_EQ(g.startBet, 500);
  EXPECT_EQ(g.maxBet, 2000);
  EXPECT_EQ(g.betIncreaseStep, 100);
  EXPECT_FLOAT_EQ(g.gearShift.goodStartPoint, 0.8f);
  EXPECT_FLOAT_EQ(g.gearShift.niceStartPoint0, 0.9f);
  EXPECT_FLOAT_EQ(g.gearShift.niceStartPoint1, 0.94f);
  EXPECT_FLOAT_EQ(g.gearShift.niceEndPoint, 0.95f);
}

class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SetUpGame(engine, {}, game::Languages::Unloaded);
    engine.SetService<engine::PreferenceStore>(store);  // the fixture's own, which tests read back
    settings = std::make_shared<GameSettingsInternal::MainSettingsManager>();
    engine.resources().Put(GameSettingsInternal::MainSettingsManager::assetPath(), settings);
  }

  GameSettings::MainSettings::Car& AddCar(const std::string& tag, bool startReleased = false) {
    GameSettings::MainSettings::Car& car = settings->cars.emplace_back();
    car.tag = tag;
    car.startReleased = startReleased;
    return car;
  }

  engine::Engine engine;
  std::shared_ptr<engine::PreferenceStore> store = std::make_shared<engine::PreferenceStore>();
  std::shared_ptr<GameSettingsInternal::MainSettingsManager> settings;
};
