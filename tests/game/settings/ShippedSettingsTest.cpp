// The settings asset and the language document that ship with the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "SettingsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "tuning/CarSaver.h"
#include "common/VehicleTags.h"

using GameSettings::MainSettings;

namespace {

// The shipped assets, not a test folder: the fixture's in-code settings asset is dropped.
class ShippedSettingsTest : public SettingsFixture {
 protected:
  // The base SetUp must run first, because it puts the in-code asset into the resource cache.
  // Clearing the cache afterwards makes the next access load the shipped document; the other way
  // round, the tests would see the in-code asset.
  void SetUp() override {
    SettingsFixture::SetUp();
    engine.resources().ClearCache();
  }
};

TEST_F(ShippedSettingsTest, SettingsAssetLoadsCleanlyWithSixCarsAndThreeMaps) {
  // Opened before cars(), since the first access loads the asset and its warnings would otherwise
  // go unseen.
  engine::LogCapture log;
  auto& cars = MainSettings::cars();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
  // Turns each captured line into a failure with its text, so a message at any level fails the
  // test, not just a warning or an error.
  for (const auto& line : log.lines()) ADD_FAILURE() << line.message;

  ASSERT_EQ(cars.size(), 6u);
  std::set<std::string> tags;
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const auto& car = cars[i];
    EXPECT_FALSE(car.tag.empty());
    // insert gives false for a tag already seen. Tags must differ because the released flag is
    // stored under the tag, as in "hatch_released", and two cars with one tag would share it.
    EXPECT_TRUE(tags.insert(car.tag).second) << car.tag;
    EXPECT_EQ(car.startReleased, i == 0) << car.tag;
    // Prices must rise strictly from car to car; the first is skipped because it has no
    // predecessor.
    if (i > 0) {
      EXPECT_GT(car.price, cars[i - 1].price) << car.tag;
    }
    // The template path follows from the tag: a car tagged "hatch" must use "Cars/hatch/Car".
    EXPECT_EQ(car.vehicleTemplatePath, "Cars/" + car.tag + "/Car");
    EXPECT_FALSE(car.defaultImage.empty());
    EXPECT_FALSE(car.defaultTunings.empty()) << car.tag;
  }
  EXPECT_EQ(MainSettings::maps().size(), 3u);
  EXPECT_EQ(MainSettings::startMoney(), 700);
  EXPECT_EQ(MainSettings::money(), 700);
  ExpectDefaultGameplay(MainSettings::gameplay());
  EXPECT_TRUE(cars[0].released());
  EXPECT_FALSE(cars[1].released());
}

TEST_F(ShippedSettingsTest, EveryDefaultTuningIsACarRecordWithKnownColourSlots) {
  for (auto& car : MainSettings::cars()) {
    for (const auto& bytes : car.defaultTunings) {
      // The asset keeps default tunings as raw bytes, so a broken one shows up only when it is
      // decoded, as here.
      auto record = CarSaver::LoadCarData(bytes);
      ASSERT_TRUE(record) << car.tag << ": " << record.Error();
      // An absent colour array and an empty one are different states; both are refused, this one
      // fatally because the array is dereferenced next.
      ASSERT_TRUE(record->colors.has_value()) << car.tag;
      EXPECT_FALSE(record->colors->empty()) << car.tag;
      for (const auto& c : *record->colors) {
        ASSERT_NE(c, nullptr);
        // ToEnumList gives -1 for a tag it does not know, so each colour has to name a slot that
        // exists in code.
        EXPECT_NE(static_cast<int>(VehicleTags::ToEnumList(c->tag.View())), -1) << car.tag << ": " << c->tag.View();
        for (float channel : {c->r, c->g, c->b, c->a}) {
          EXPECT_GE(channel, 0.0f);
          EXPECT_LE(channel, 1.0f);
        }
      }
    }
  }
}

// Every car's template and picture, and every map's picture, ship with the game.
TEST_F(ShippedSettingsTest, CarTemplatesAndPicturesLoad) {
  for (auto& car : MainSettings::cars()) {
    // The template is really loaded, while for pictures it is enough that the resource exists.
    EXPECT_NE(car.vehicleTemplate(), nullptr) << car.vehicleTemplatePath;
    EXPECT_TRUE(engine.resources().Exists(car.defaultImage)) << car.defaultImage;
  }
  for (const auto& map : MainSettings::maps()) EXPECT_TRUE(engine.resources().Exists(map.image)) << map.image;
}

// The order counts: a position here is also the index into keysOf, so keysOf[0] holds the English
// keys.
const char* const kLanguages[] = {"english", "portuguese", "spanish"};

// Keys the game's code looks up by name.
const char* const kFixedKeys[] = {
    "bad_shift", "bet_of", "buy", "buy_new_item", "car", "game_version", "go", "good_shift",
    "host_created_waiting_player", "host_found_connecting", "host_not_found_creating", "looking_host", "loser",
    "motor", "motor_commentary", "nice_shift", "nitro", "nitro_commentary", "no_money", "no_money_commentary",
    "player_connected_sync_data", "price", "reflections", "release_previous", "release_previous_description",
    "select", "speed", "time", "tires", "tires_commentary", "transmission", "transmission_commentary", "turbo",
    "turbo_commentary", "winner", "you_lost", "you_won"};

TEST_F(ShippedSettingsTest, LanguageDocumentHasEveryKeyInAllThreeLanguages) {
  auto text = engine.resources().LoadText(GameSettings::Language::kDocumentPath);
  ASSERT_TRUE(text);
  // Parsed here without the Language class, so that the key sets are gathered independently of the
  // code that serves them.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text->c_str()));
  std::set<std::string> keysOf[3];
  for (int l = 0; l < 3; ++l) {
    pugi::xml_node language = doc.child("languages").child(kLanguages[l]);
    ASSERT_TRUE(language) << kLanguages[l];
    // A set swallows repeated keys, so duplicates do not show here; the error count in the loop
    // below catches them.
    for (pugi::xml_node s : language.children("string")) keysOf[l].insert(s.attribute("name").value());
  }
  // Both other languages are compared with English, which also makes them equal to each other.
  // Extra keys fail the test just as absent ones do.
  EXPECT_EQ(keysOf[0], keysOf[1]);
  EXPECT_EQ(keysOf[0], keysOf[2]);

  std::vector<std::string> required(std::begin(kFixedKeys), std::end(kFixedKeys));
  // The vehicle save tags need a translation as well, so a tag added in code needs a string in all
  // three languages.
  for (auto s : VehicleTags::saveStrings) required.emplace_back(s);
  for (const char* language : kLanguages) {
    engine::LogCapture log;
    // Loaded again for each language while the capture is open, so errors from loading count as
    // well as those from switching.
    GameSettings::Language::LoadDocument(*text);
    GameSettings::Language::SetLanguage(language);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << language;  // no key twice
    EXPECT_EQ(GameSettings::Language::currentLanguage(), language);
    for (const std::string& key : required) {
      auto value = GameSettings::Language::GetString(key);
      EXPECT_TRUE(value && !value->empty()) << language << ": " << key;
    }
    // Goes beyond the required keys: no string in the document may be empty, even one that the
    // lists above do not name.
    for (const std::string& key : keysOf[0]) EXPECT_FALSE(GameSettings::Language::GetString(key)->empty()) << key;
  }
}

TEST_F(ShippedSettingsTest, ShippedDocumentLoadsAtStartUp) {
  engine::LogCapture log;
  // Goes the whole start-up way, from the resource path through the system language "es-AR" to the
  // Spanish table.
  GameSettings::Language::Load("es-AR");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(GameSettings::Language::currentLanguage(), "spanish");
  EXPECT_EQ(GameSettings::Language::GetString("price"), "Precio");
}

}  // namespace
