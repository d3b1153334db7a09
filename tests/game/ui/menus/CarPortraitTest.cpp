// The cars' pictures in the car choice are drawn from the car itself: a shipped car comes out
// framed on a transparent background, its stored colour shows in the picture, and the copy drawn
// leaves with the frame.
#include <gtest/gtest.h>

#include <memory>

#include "GameSetup.h"
#include "common/CarSaverRecords.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderBackends.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "ui/menus/CarPortrait.h"

namespace {

using GameSettings::MainSettings;
using UI::Menus::CarPortrait;

constexpr int kWidth = 240;
constexpr int kHeight = 120;

class CarPortraitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineSetup setup;
    setup.render = engine::CreateSoftwareBackend(320, 180);
    setup.store = engine::StoreChoice::InMemory;
    game::SetUpGame(engine, std::move(setup), game::Languages::Unloaded);
  }
  struct Census {
    int opaque = 0;
    int red = 0;  // strongly red, opaque pixels
  };
  static Census Count(const engine::Texture2D& picture) {
    Census c;
    for (const engine::Color32& p : picture.GetPixels32()) {
      if (p.a < 250) continue;
      ++c.opaque;
      if (p.r > 150 && p.g < 80 && p.b < 80) ++c.red;
    }
    return c;
  }
  engine::Engine engine;
};

TEST_F(CarPortraitTest, DrawsTheCarInItsStoredColourOnATransparentBackground) {
  MainSettings::Car& hatch = MainSettings::cars().at(0);
  const CarPortrait::Result plain = CarPortrait::Render(hatch, kWidth, kHeight);
  ASSERT_NE(plain.picture, nullptr);
  const engine::Texture2D& plainPixels = *plain.picture->texture();
  ASSERT_EQ(plainPixels.width(), kWidth);
  ASSERT_EQ(plainPixels.height(), kHeight);
  EXPECT_EQ(plainPixels.GetPixel32(0, 0).a, 0);
  EXPECT_EQ(plainPixels.GetPixel32(kWidth - 1, kHeight - 1).a, 0);
  const Census before = Count(plainPixels);
  EXPECT_GT(before.opaque, kWidth * kHeight / 5);  // the car fills the frame
  EXPECT_GT(plain.figures.powerHp, 50.0f);
  EXPECT_GT(plain.figures.massKg, 300.0f);

  auto record = std::make_shared<CarSaverRecords::CarData>();
  record->colors.emplace();
  record->colors->push_back(
      std::make_shared<CarSaverRecords::SColorableObject>("primary_color", engine::Color(0.9f, 0.05f, 0.05f, 1.0f)));
  hatch.SetCarData(record);
  const CarPortrait::Result painted = CarPortrait::Render(hatch, kWidth, kHeight);
  ASSERT_NE(painted.picture, nullptr);
  const Census after = Count(*painted.picture->texture());
  EXPECT_GT(after.red, before.red + before.opaque / 4) << "the body's stored red shows";
  // The copies drawn are gone once the frame ends.
  engine.Frame(1.0f / 60.0f);
  EXPECT_TRUE(engine.FindObjectsOfType<engine::SpriteRenderer>(true).empty());
}

}  // namespace
