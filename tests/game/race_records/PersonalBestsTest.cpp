// A personal best is the fastest finished run per car and map; it outlives the game.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GameSetup.h"
#include "TempFolder.h"
#include "common/PersonalBests.h"
#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using GameSettings::PersonalBests;

// One launch of the game on `folder`: its preference store is the file there.
void Launch(engine::Engine& e, const test::TempFolder& folder) {
  engine::EngineSetup setup;
  setup.store = engine::StoreChoice::DataFolder;
  setup.dataDir = folder.path();
  game::SetUpGame(e, std::move(setup), game::Languages::Unloaded);
}

TEST(PersonalBestsTest, BestsSurviveARestartAndOnlyAFasterRunReplacesThem) {
  test::TempFolder folder("bests");
  {
    engine::Engine first;
    Launch(first, folder);
    EXPECT_FALSE(PersonalBests::Read("sedan", 1));
    EXPECT_TRUE(PersonalBests::Offer("sedan", 1, {14.5f, 170.0f}));
    EXPECT_TRUE(PersonalBests::Offer("sedan", 2, {20.0f, 120.0f}));  // another map keeps its own
  }
  engine::Engine second;
  Launch(second, folder);
  auto best = PersonalBests::Read("sedan", 1);
  ASSERT_TRUE(best);
  EXPECT_FLOAT_EQ(best->time, 14.5f);
  EXPECT_FLOAT_EQ(best->trapSpeed, 170.0f);
  struct Case {
    float time, trap;
    bool kept;
  };
  // In order: slower, equal, faster, then slower than the new best.
  const Case runs[] = {{15.0f, 200.0f, false}, {14.5f, 180.0f, false}, {13.9f, 175.0f, true}, {14.0f, 190.0f, false}};
  for (const Case& c : runs) EXPECT_EQ(PersonalBests::Offer("sedan", 1, {c.time, c.trap}), c.kept) << c.time;
  best = PersonalBests::Read("sedan", 1);
  ASSERT_TRUE(best);
  EXPECT_FLOAT_EQ(best->time, 13.9f);
  EXPECT_FLOAT_EQ(best->trapSpeed, 175.0f);
  ASSERT_TRUE(PersonalBests::Read("sedan", 2));
  EXPECT_FLOAT_EQ(PersonalBests::Read("sedan", 2)->time, 20.0f);
  EXPECT_FALSE(PersonalBests::Read("hatch", 1));
}

TEST(PersonalBestsTest, ATimeThatIsNoTimeIsNeitherKeptNorRead) {
  test::TempFolder folder("bests_bad");
  engine::Engine e;
  Launch(e, folder);
  const float bad[] = {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  for (float t : bad) {
    EXPECT_FALSE(PersonalBests::Offer("van", 0, {t, 100.0f})) << t;
    EXPECT_FALSE(PersonalBests::Read("van", 0)) << t;
  }
  // A broken stored value (another type, or no time) reads as no best, and the next run replaces it.
  e.FindService<engine::PreferenceStore>()->SetString(PersonalBests::TimeKey("van", 0), "fast");
  EXPECT_FALSE(PersonalBests::Read("van", 0));
  e.FindService<engine::PreferenceStore>()->SetFloat(PersonalBests::TimeKey("van", 0), -1.0f);
  EXPECT_FALSE(PersonalBests::Read("van", 0));
  EXPECT_TRUE(PersonalBests::Offer("van", 0, {30.0f, 90.0f}));
  EXPECT_FLOAT_EQ(PersonalBests::Read("van", 0)->time, 30.0f);
}

}  // namespace
