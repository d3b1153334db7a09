// A painter carried by scene data: its fields, its preset panel and decal (shipped pictures), and
// the bad values a designer may type.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tuning/PaintableObject.h"
#include "tuning/TexturePainter2.h"

namespace {

// Builds a painter from scene data and checks that its preset panel and decal are ready once a
// frame has run. The panel is given as a path below the painter's own object. Plain fields are
// checked straight after Instantiate, the paint textures only after the frame. The undo limit of 0
// is the bad value, expected to be raised to 1 with a warning.
constexpr const char* kPaintScene = R"({"name": "paint",
  "components": [
    {"type": "TexturePainter2", "paintableObject": "Car/Hood", "decal": "UI/Paint/Brushes/hard_round",
     "constant": false, "intensity": 0.7, "color": [0.1, 0.2, 0.3, 1], "frequency": 0.1, "undoLimit": 0}],
  "children": [
    {"name": "Car", "children": [
      {"name": "Hood", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/Cars/coupe/back_bumper_0"},
        {"type": "PaintableObject", "paintTag": 1}]}]}]})";

TEST(TexturePainterData, APresetPanelAndDecalArePaintableAfterTheFirstFrame) {
  engine::Engine engine;
  // The scene text names its components by type string, so the types must be registered before it
  // is instantiated.
  game::RegisterGameTypes();
  // Capturing starts before Instantiate, because the undo limit's warning is logged while the
  // painter is being built.
  engine::LogCapture log;
  auto tpl = engine::ObjectTemplate::FromJson(nlohmann::json::parse(kPaintScene), "Scenes/paint");
  engine::GameObject* root = engine::Instantiate(*tpl);
  ASSERT_NE(root, nullptr);
  auto* painter = root->GetComponent<TexturePainter2>();
  ASSERT_NE(painter, nullptr);
  EXPECT_FALSE(painter->constant);
  EXPECT_FLOAT_EQ(painter->intensity, 0.7f);
  EXPECT_EQ(painter->color, engine::Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_FLOAT_EQ(painter->frequency, 0.1f);
  EXPECT_EQ(painter->undoLimit(), 1) << "an undo limit below one becomes one";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "undo limit"));

  engine.Frame(0.02f);
  auto* hood = root->transform().Find("Car/Hood")->gameObject().GetComponent<PaintableObject>();
  ASSERT_NE(painter->decal, nullptr);
  ASSERT_NE(hood->texture(), nullptr);
  EXPECT_EQ(painter->paintableObject.get(), hood);
  // Painter and panel must hold the same texture object; with a copy, strokes would not show on
  // the panel.
  EXPECT_EQ(painter->texture(), hood->texture());
  EXPECT_TRUE(hood->paintedTexture());
  const engine::Texture2D& base = *hood->spriteRenderer()->sprite->texture();
  // The paint texture takes its size from the sprite's own texture, so that the two match pixel
  // for pixel.
  EXPECT_EQ(hood->texture()->width(), base.width());
  EXPECT_EQ(hood->texture()->height(), base.height());
}

}  // namespace
