// The drivetrain parts and upgrade lists that ship with the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "../settings/SettingsFixture.h"
#include "engine/core/Log.h"
#include "common/BuyableAssetsCollection.h"
#include "vehicles/car/Clutch.h"
#include "vehicles/car/Differencial.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/Tire.h"
#include "vehicles/car/Transmission.h"
#include "vehicles/car/Turbo.h"

using namespace Vehicles::Car;
using GameSettings::MainSettings;

namespace {

// Loads the shipped component and upgrade assets and checks their kinds, prices and order of
// strength. One test walks the component folders on disk, the other goes through the cars and
// compares each upgrade with the level before it. The second relies on Levels, which loads a list,
// checks its id and prices and returns its assets as the wanted type. An entry of the wrong type
// is reported there and returned as null, so callers must skip nulls before reading a value.
class ShippedUpgradeListsTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    // Emptied so that the loads below are not answered by something cached earlier.
    engine.resources().ClearCache();
  }
  std::filesystem::path Components() { return engine.resources().root() / "Cars" / "Components"; }

  // Each entry's asset, checked to be of kind T, with the list's prices rising.
  template <class T>
  std::vector<std::shared_ptr<T>> Levels(const std::string& tag, const std::string& list) {
    const std::string path = "Cars/Components/Upgrades/" + tag + "/" + list;
    auto c = engine.resources().Load<BuyableAssetsCollection>(path);
    std::vector<std::shared_ptr<T>> out;
    if (!c) {
      // A non-fatal failure with an explicit return, because the fatal ASSERT macros only work in
      // functions that return void.
      ADD_FAILURE() << "missing " << path;
      return out;
    }
    EXPECT_TRUE(c->IdsByIndex) << path;
    // insert reports false for an id already in the set. The set lasts for the whole test, so ids
    // are compared across all cars and part kinds, not just within one list.
    EXPECT_TRUE(ids.insert(c->uniqueId).second) << "two lists are called " << c->uniqueId;
    EXPECT_GE(c->assets().size(), 4u) << path;
    const auto prices = c->GetPrices();
    for (std::size_t i = 0; i < prices.size(); ++i) {
      // The first level is compared with 0, so it must cost something; each later one must cost
      // strictly more than the one before.
      EXPECT_GT(prices[i], i ? prices[i - 1] : 0) << path << " level " << i + 1;
      auto asset = c->assets()[i].As<T>();
      EXPECT_NE(asset, nullptr) << path << " level " << i + 1 << ": " << c->assets()[i].assetPath;
      // A null is added as well, which keeps position i in the result equal to level i + 1.
      out.push_back(asset);
    }
    return out;
  }

  std::set<std::string> ids;
};

TEST_F(ShippedUpgradeListsTest, EveryComponentFileIsOfItsFoldersKind) {
  // Maps each folder to a load of its own type; a file of another kind then comes back as null.
  const std::map<std::string, std::function<bool(const std::string&)>> kinds = {
      {"Motor", [&](const std::string& p) { return engine.resources().Load<Motor>(p) != nullptr; }},
      {"Clutch", [&](const std::string& p) { return engine.resources().Load<Clutch>(p) != nullptr; }},
      {"Transmission", [&](const std::string& p) { return engine.resources().Load<Transmission>(p) != nullptr; }},
      {"Differencial", [&](const std::string& p) { return engine.resources().Load<Differencial>(p) != nullptr; }},
      {"Turbo", [&](const std::string& p) { return engine.resources().Load<Turbo>(p) != nullptr; }},
      {"Nitro", [&](const std::string& p) { return engine.resources().Load<Nitro>(p) != nullptr; }},
      {"Tire", [&](const std::string& p) { return engine.resources().Load<Tire>(p) != nullptr; }}};
  // Opened before the first load, so that whatever the loads log is caught and turned into a
  // failure at the end.
  engine::LogCapture log;
  int files = 0;
  for (const auto& [folder, loads] : kinds) {
    ASSERT_TRUE(std::filesystem::is_directory(Components() / folder)) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(Components() / folder)) {
      // Resource paths are relative to the resource root and carry no file extension, hence the
      // stem.
      const std::string path = "Cars/Components/" + folder + "/" + entry.path().stem().string();
      EXPECT_TRUE(loads(path)) << path;
      ++files;
    }
  }
  // Guards against folders that exist but are nearly empty, where the loop would check next to
  // nothing.
  EXPECT_GT(files, 60);
  for (const auto& line : log.lines()) ADD_FAILURE() << line.message;
}

TEST_F(ShippedUpgradeListsTest, EveryCarHasStockPartsAndFourRealUpgradesOfEachPart) {
  for (auto& car : MainSettings::cars()) {
    SCOPED_TRACE(car.tag);
    auto& r = engine.resources();
    auto stockMotor = r.Load<Motor>("Cars/Components/Motor/" + car.tag + "_stock");
    auto stockBox = r.Load<Transmission>("Cars/Components/Transmission/" + car.tag + "_stock");
    ASSERT_NE(stockMotor, nullptr);
    ASSERT_NE(stockBox, nullptr);
    // This part has no stock suffix in its name and no upgrade list is checked for it; it only has
    // to exist.
    ASSERT_NE(r.Load<Differencial>("Cars/Components/Differencial/" + car.tag), nullptr);
    EXPECT_TRUE(stockBox->gearsCount() == 5 || stockBox->gearsCount() == 6);
    // Gears count from 1, and the loop stops one short because it compares each gear with the
    // next: five gears give four comparisons.
    for (int g = 1; g < stockBox->gearsCount(); ++g)
      EXPECT_GT(stockBox->GetGearRelation(g), stockBox->GetGearRelation(g + 1)) << "gear " << g;

    // Each level beats the one before it (the stock part for level 1).
    float torque = stockMotor->maxTorque;
    for (auto& m : Levels<Motor>(car.tag, "Motors")) {
      if (!m) continue;
      EXPECT_GT(m->maxTorque, torque);
      // Compared with the stock motor and not with the previous level, so maxRpm may drop between
      // two upgrades as long as it stays at or above stock.
      EXPECT_GE(m->maxRpm, stockMotor->maxRpm);
      torque = m->maxTorque;
    }
    float shift = stockBox->shiftingDuration;
    for (auto& t : Levels<Transmission>(car.tag, "Transmissions")) {
      if (!t) continue;
      // Shifting gets better as it gets shorter, so this comparison runs the other way from the
      // others.
      EXPECT_LT(t->shiftingDuration, shift);
      EXPECT_EQ(t->gearsCount(), stockBox->gearsCount());
      shift = t->shiftingDuration;
    }
    // A stock turbo is optional. Its existence is asked first, and without one the first level
    // only has to give more than 0 torque.
    auto stockTurbo = r.Exists("Cars/Components/Turbo/" + car.tag + "_stock")
                          ? r.Load<Turbo>("Cars/Components/Turbo/" + car.tag + "_stock")
                          : nullptr;
    float boost = stockTurbo ? stockTurbo->maxTorque : 0.0f;
    for (auto& t : Levels<Turbo>(car.tag, "Turbos")) {
      if (!t) continue;
      EXPECT_GT(t->maxTorque, boost);
      boost = t->maxTorque;
    }
    auto stockNitro = r.Load<Nitro>("Cars/Components/Nitro/stock");
    ASSERT_NE(stockNitro, nullptr);
    // Nitro is judged by torque times duration, so a level may be weaker but longer: 80 for 4 s
    // (320) beats 100 for 3 s (300).
    float charge = stockNitro->extraTorque * stockNitro->duration;
    for (auto& n : Levels<Nitro>(car.tag, "Nitros")) {
      if (!n) continue;
      EXPECT_GT(n->extraTorque * n->duration, charge);
      charge = n->extraTorque * n->duration;
    }
    // There is no stock tire to compare with, so level 1 only needs a friction above 0.
    float grip = 0.0f;
    for (auto& t : Levels<Tire>(car.tag, "Tires")) {
      if (!t) continue;
      EXPECT_GT(t->friction, grip);
      grip = t->friction;
    }
  }
}

}  // namespace
