// The settings facade: money with its floor, selections, released cars and lazy car records.
#include <gtest/gtest.h>

#include <stdexcept>

#include "SettingsFixture.h"
#include "engine/core/Log.h"

using GameSettings::MainSettings;

namespace {

// Checks the static settings facade against its two sources: the preference store for money,
// selections and released flags, and the settings asset for cars, start money and gameplay
// constants. Money and released flags are read from the store once and then served from a cache,
// and setters update both. That is why tests change the store directly: it tells a cached read
// from a fresh one. Car records come through loader callbacks that are class-wide and stay in
// place until replaced.
class MainSettingsTest : public SettingsFixture {};

TEST_F(MainSettingsTest, NewPlayerReadsStartMoneyWithoutAnyWrite) {
  // 700 is the asset's default start money, used while the store has no "money" key; reading it
  // does not create the key.
  EXPECT_EQ(MainSettings::money(), 700);
  EXPECT_FALSE(store->HasKey("money"));
  MainSettings::SetMoney(MainSettings::money() - 200);
  EXPECT_EQ(store->GetInt("money"), 500);
}

TEST_F(MainSettingsTest, StoredMoneyIsReadOnceThenServedFromTheCache) {
  store->SetInt("money", 12345);
  EXPECT_EQ(MainSettings::money(), 12345);
  store->SetInt("money", 1);  // a change behind the facade's back is not seen
  EXPECT_EQ(MainSettings::money(), 12345);
}

TEST_F(MainSettingsTest, MoneyNeverFallsBelowOneBetStep) {
  struct Case {
    int written;
    int step;
    int stored;
  };
  // The stored amount is the larger of the written amount and the bet step: 50 with step 100
  // becomes 100, 101 stays 101, and with step 25 the same 50 stays while 10 becomes 25.
  const Case cases[] = {{50, 100, 100}, {-1, 100, 100}, {-100000, 100, 100}, {0, 100, 100},
                        {100, 100, 100}, {101, 100, 101}, {50, 25, 50},     {10, 25, 25}};
  for (const Case& c : cases) {
    // The floor is taken from the asset at the time of the write, so a changed step applies to the
    // very next SetMoney.
    settings->gameplay.betIncreaseStep = c.step;
    MainSettings::SetMoney(c.written);
    EXPECT_EQ(store->GetInt("money"), c.stored) << "wrote " << c.written << " with step " << c.step;
    EXPECT_EQ(MainSettings::money(), c.stored);
  }
}

TEST_F(MainSettingsTest, SelectionsReadZeroWhenAbsentAndWriteThrough) {
  EXPECT_EQ(MainSettings::selectedCar(), 0);
  EXPECT_EQ(MainSettings::selectedMap(), 0);
  EXPECT_FALSE(store->HasKey("selected_car"));
  MainSettings::SetSelectedCar(3);
  MainSettings::SetSelectedMap(2);
  EXPECT_EQ(store->GetInt("selected_car"), 3);
  EXPECT_EQ(store->GetInt("selected_map"), 2);
  // Forgets the cached selections, so that the reads below have to come from the store.
  MainSettings::ResetCaches();
  EXPECT_EQ(MainSettings::selectedCar(), 3);
  EXPECT_EQ(MainSettings::selectedMap(), 2);
}

TEST_F(MainSettingsTest, GetSelectedCarFallsBackToTheFirstCarForAStaleIndex) {
  AddCar("hatch");
  AddCar("coupe");
  store->SetInt("selected_car", 1);
  EXPECT_EQ(MainSettings::GetSelectedCar().tag, "coupe");
  // Index 7 is outside a list of two cars, so the first car is given and one error is logged.
  MainSettings::SetSelectedCar(7);
  engine::LogCapture log;
  EXPECT_EQ(MainSettings::GetSelectedCar().tag, "hatch");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(store->GetInt("selected_car"), 7);  // the stored choice itself is left alone
  EXPECT_THROW(MainSettings::GetSelectedMap(), std::out_of_range);  // no map at all
}

TEST_F(MainSettingsTest, StartReleasedCarIgnoresTheStore) {
  store->SetInt("hatch_released", 0);
  auto& car = AddCar("hatch", true);
  // startReleased wins over the stored 0 on the first read.
  EXPECT_TRUE(car.released());
  car.SetReleased(false);  // still written, and the cache follows the write
  EXPECT_EQ(store->GetInt("hatch_released"), 0);
  EXPECT_FALSE(car.released());
}

TEST_F(MainSettingsTest, CarReleasedIsReadOnceFromItsKey) {
  auto& locked = AddCar("coupe");
  EXPECT_FALSE(locked.released());
  store->SetInt("coupe_released", 1);
  EXPECT_FALSE(locked.released());  // cached as 0
  locked.SetReleased(true);
  EXPECT_EQ(store->GetInt("coupe_released"), 1);
  store->DeleteKey("coupe_released");
  // The key is gone, so this answer can only come from the cache that SetReleased updated.
  EXPECT_TRUE(locked.released());

  auto& other = AddCar("muscle");
  store->SetInt("muscle_released", 2);  // anything but 1 is not released
  EXPECT_FALSE(other.released());
}

TEST_F(MainSettingsTest, CarRecordsLoadLazilyAndNoneReadsTheFileAgain) {
  int carDataReads = 0;
  int performanceReads = 0;
  auto onFile = std::make_shared<CarSaverRecords::CarPerformanceData>();
  onFile->selectedMotor = 3;
  // The first loader supplies the car data and the second the performance data; both receive the
  // car's tag. The first returns null here, standing for a car without a file.
  MainSettings::Car::SetRecordLoaders({[&](const std::string& tag) {
                                         EXPECT_EQ(tag, "tuner");
                                         ++carDataReads;
                                         return std::shared_ptr<CarSaverRecords::CarData>();
                                       },
                                       [&](const std::string&) {
                                         ++performanceReads;
                                         return onFile;
                                       }});
  auto& car = AddCar("tuner");

  EXPECT_EQ(car.carData(), nullptr);
  EXPECT_EQ(car.carData(), nullptr);
  EXPECT_EQ(carDataReads, 1);  // a car without a file is read once

  auto fitted = std::make_shared<CarSaverRecords::CarData>();
  car.SetCarData(fitted);
  // The record set by hand is returned as the same object, and the read count below shows that no
  // loader was asked.
  EXPECT_EQ(car.carData(), fitted);
  EXPECT_EQ(carDataReads, 1);
  car.SetCarData(nullptr);
  EXPECT_EQ(car.carData(), nullptr);
  EXPECT_EQ(carDataReads, 2);  // writing none sends the next read to the file

  EXPECT_EQ(car.carPerformanceData()->selectedMotor, 3);
  // Compares pointers: the loader's own object is handed out, and three calls to the accessor cost
  // one read.
  EXPECT_EQ(car.carPerformanceData(), onFile);
  EXPECT_EQ(performanceReads, 1);
  // The loaders hold references to this test's local counters, so they must be removed before
  // those locals go out of scope.
  MainSettings::Car::SetRecordLoaders({});
}

TEST_F(MainSettingsTest, WithoutRecordLoadersEveryCarHasNoRecord) {
  MainSettings::Car::SetRecordLoaders({});
  auto& car = AddCar("sedan");
  EXPECT_EQ(car.carData(), nullptr);
  EXPECT_EQ(car.carPerformanceData(), nullptr);
}

TEST_F(MainSettingsTest, WritesToTheAssetStayInMemory) {
  MainSettings::SetStartMoney(900);
  MainSettings::gameplay().maxBet = 5000;
  EXPECT_EQ(settings->startMoney, 900);
  // Money is read here for the first time, after the change, so with no stored key it gives the
  // new start money of 900.
  EXPECT_EQ(MainSettings::money(), 900);
  EXPECT_EQ(MainSettings::gameplay().maxBet, 5000);
  EXPECT_FALSE(store->HasKey("money"));
}

// Does without the fixture, which would put a settings asset in place. The resource root is an
// empty folder, so the asset cannot be found.
TEST(MainSettingsMissingAsset, EveryReadThrowsAndSaysWhichAssetIsMissing) {
  game::RegisterGameTypes();
  engine::Engine engine;
  const test::TempFolder noAssets("no_assets");
  engine.resources().SetRoot(noAssets.path());
  engine::LogCapture log;
  // Caught by hand because the message matters as well as the type: it has to name the asset path.
  try {
    MainSettings::cars();
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Game Settings/MainSettingsManager"), std::string::npos);
  }
}

TEST(MainSettingsDefaults, GameplayDefaults) {
  ExpectDefaultGameplay(MainSettings::Gameplay());
  // Built directly, without engine or document, so these are the values an asset has before
  // anything is read into it.
  const GameSettingsInternal::MainSettingsManager m;
  EXPECT_EQ(m.startMoney, 700);
  EXPECT_FLOAT_EQ(m.delayBetweenInterstitialAds, 120.0f);
}

}  // namespace
