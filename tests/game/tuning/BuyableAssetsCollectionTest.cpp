// Buyable lists: save tags, prices, released flags and the assets they sell.
#include <gtest/gtest.h>

#include <fstream>

#include "../settings/SettingsFixture.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "common/BuyableAssetsCollection.h"
#include "vehicles/car/Motor.h"

namespace {

// Builds buyable lists from JSON and checks their save keys, prices, released flags and assets.
// Make feeds an in-memory document through Deserialize, so its entries pass through field reading
// as those of a loaded file do; the last test loads a real file through the resources. A released
// flag is stored under the list id, an underscore and the entry's id or index, and is cached after
// the first read. Tests therefore compare the entry with the store after changing one of them.
class BuyableAssetsCollectionTest : public SettingsFixture {
 protected:
  static std::shared_ptr<BuyableAssetsCollection> Make(const std::string& id, bool idsByIndex,
                                                       std::vector<std::pair<std::string, int>> entries) {
    auto c = std::make_shared<BuyableAssetsCollection>();
    c->uniqueId = id;
    c->IdsByIndex = idsByIndex;
    nlohmann::json assets = nlohmann::json::array();
    for (auto& [entryId, price] : entries) {
      nlohmann::json e = {{"price", price}};
      // An empty id leaves the field out altogether, so the entry keeps its default id instead of
      // getting an empty one.
      if (!entryId.empty()) e["uniqueId"] = entryId;
      assets.push_back(e);
    }
    nlohmann::json doc = {{"uniqueId", id}, {"IdsByIndex", idsByIndex}, {"m_assets", assets}};
    // Takes the resources from the current engine, so an engine must be alive when Make is called;
    // the fixture's member provides it.
    engine::ReadContext ctx{"test", nullptr, &engine::Engine::Current().resources()};
    c->Deserialize(engine::FieldReader(doc, ctx, "BuyableAssetsCollection"));
    return c;
  }
};

TEST_F(BuyableAssetsCollectionTest, DefaultIdsShareOneSaveTagUnlessIdentifiedByIndex) {
  auto byId = Make("spoilers", false, {{"", 0}, {"", 0}, {"", 0}});
  byId->assets()[0].SetReleased(true);
  // The default id appears as "null" in the key, so the three entries without ids share
  // "spoilers_null" and releasing one releases them all.
  EXPECT_EQ(store->GetInt("spoilers_null"), 1);
  EXPECT_EQ(store->size(), 1u);
  // This entry has not been read before, so it finds the 1 that entry 0 wrote.
  EXPECT_TRUE(byId->assets()[2].released());  // the same key

  auto byIndex = Make("rims", true, {{"a", 0}, {"b", 0}, {"c", 0}});
  for (auto& entry : byIndex->assets()) entry.SetReleased(true);
  // With IdsByIndex set, the position replaces the id even where one is given: entry "a" is saved
  // as "rims_0" and "rims_a" is never written.
  EXPECT_EQ(store->GetInt("rims_0"), 1);
  EXPECT_EQ(store->GetInt("rims_1"), 1);
  EXPECT_EQ(store->GetInt("rims_2"), 1);
  EXPECT_FALSE(store->HasKey("rims_a"));

  auto named = Make("decals", false, {{"flames", 0}});
  named->assets()[0].SetReleased(true);
  EXPECT_EQ(store->GetInt("decals_flames"), 1);
}

TEST_F(BuyableAssetsCollectionTest, AssetsIsOneArrayWithItsOwnerSet) {
  auto c = Make("hoods", false, {{"x", 1}, {"y", 2}});
  auto* first = &c->assets();
  // Compares addresses, not contents: repeated calls give the same array, so a change made through
  // one reference is seen through the other.
  EXPECT_EQ(&c->assets(), first);
  for (const auto& entry : c->assets()) EXPECT_EQ(entry.owner, c.get());
}

TEST_F(BuyableAssetsCollectionTest, GetPricesGivesANewArrayInEntryOrder) {
  auto c = Make("wheels", true, {{"", 100}, {"", 250}, {"", 0}});
  EXPECT_EQ(c->GetPrices(), (std::vector<std::int32_t>{100, 250, 0}));
  auto prices = c->GetPrices();
  // Changes the caller's copy; the entry's own price stays 100.
  prices[0] = 9;
  EXPECT_EQ(c->assets()[0].price, 100);
  EXPECT_TRUE(Make("empty", false, {})->GetPrices().empty());
}

TEST_F(BuyableAssetsCollectionTest, ReleasedIsReadOnceAndWritesGoThrough) {
  auto c = Make("bumpers", false, {{"sport", 300}});
  auto& entry = c->assets()[0];
  EXPECT_FALSE(entry.released());
  store->SetInt("bumpers_sport", 1);
  EXPECT_FALSE(entry.released());  // cached 0, no second read
  entry.SetReleased(true);
  EXPECT_EQ(store->GetInt("bumpers_sport"), 1);
  store->DeleteKey("bumpers_sport");
  // The key was deleted, so a fresh read would give false; the value set by SetReleased still
  // answers.
  EXPECT_TRUE(entry.released());  // served from the cache

  auto other = Make("skirts", false, {{"wide", 0}});
  store->SetInt("skirts_wide", 7);  // anything but 1 is not released
  EXPECT_FALSE(other->assets()[0].released());
}

TEST_F(BuyableAssetsCollectionTest, LoadsEngineAssetsKeepsPicturePathsAndLogsMissingOnes) {
  const test::TempFolder tmp("buyable");
  const std::filesystem::path& dir = tmp.path();
  std::filesystem::create_directories(dir / "Parts");
  // List entries name assets without extension, and the "type" field in the file decides which
  // class is created.
  std::ofstream(dir / "Parts" / "engine.json") << R"({"type": "Motor", "maxTorque": 222})";
  // The content is plain text, so the test passes only if the list does not need to decode the
  // picture.
  std::ofstream(dir / "Parts" / "decal.png") << "not really a picture";
  std::ofstream(dir / "Parts" / "list.json") << R"({"type": "BuyableAssetsCollection", "uniqueId": "mix",
    "m_assets": [{"uniqueId": "e", "price": 10, "asset": "Parts/engine"},
                 {"uniqueId": "d", "price": 20, "asset": "Parts/decal"},
                 {"uniqueId": "m", "price": 30, "asset": "Parts/missing"},
                 {"uniqueId": "n", "price": 40}]})";
  engine.resources().SetRoot(dir);
  engine::LogCapture log;
  auto list = engine.resources().Load<BuyableAssetsCollection>("Parts/list");
  ASSERT_NE(list, nullptr);
  auto& a = list->assets();
  ASSERT_EQ(a.size(), 4u);
  // Asserted because the next line dereferences the result.
  ASSERT_NE(a[0].As<Vehicles::Car::Motor>(), nullptr);
  EXPECT_FLOAT_EQ(a[0].As<Vehicles::Car::Motor>()->maxTorque, 222.0f);
  // A picture gives no engine asset: the pointer stays null and the path is kept for whoever shows
  // it.
  EXPECT_EQ(a[1].asset, nullptr);
  EXPECT_EQ(a[1].assetPath, "Parts/decal");
  // An asset that cannot be found costs a warning but not the entry, which stays in the list with
  // its price.
  EXPECT_EQ(a[2].asset, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Parts/missing"));
  // An entry without an asset field is valid and has an empty path.
  EXPECT_EQ(a[3].assetPath, "");
  // All four prices are there in document order, so positions still match the entries despite the
  // missing asset.
  EXPECT_EQ(list->GetPrices(), (std::vector<std::int32_t>{10, 20, 30, 40}));
}

}  // namespace
