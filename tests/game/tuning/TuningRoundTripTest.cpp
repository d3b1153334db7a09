// One car tuned through its tuning manager, saved to its two files, and brought back in a new run
// of the game (a new engine, every cache forgotten): it must look and drive the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "TuningFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/Texture2D.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Nitro.h"
#include "vehicles/car/Transmission.h"
#include "vehicles/car/Turbo.h"

namespace {

using engine::Color;
using Part = TuningManager::PerformancePart;

/// What the player sees and what the drivetrain uses, in comparable form.
struct CarState {
  /// Every active sprite renderer by its path under the car: colour, scale and painted picture.
  std::map<std::string, std::string> renderers;
  std::vector<int> selections;
  std::vector<Color> colours;
  std::vector<int> levels;
  /// Resource path of the fitted motor, transmission, turbo and nitro.
  std::vector<std::string> components;
  float tyreFriction = 0.0f;
  engine::Vector2 anchor0, anchor1;
  std::vector<engine::Color32> bodyPixels;
};

std::uint64_t Fnv(const std::vector<engine::Color32>& pixels) {
  std::uint64_t h = 1469598103934665603ull;
  for (const auto& p : pixels)
    for (std::uint8_t b : {p.r, p.g, p.b, p.a}) h = (h ^ b) * 1099511628211ull;
  return h;
}

// `scale` is the product of the ancestors' local scales (the rim size scales the rim graphic's root).
void Describe(const engine::GameObject& go, const std::string& path, engine::Vector2 scale, CarState& out) {
  if (!go.activeInHierarchy() || go.destroyPending()) return;
  scale = {scale.x * go.transform().localScale().x, scale.y * go.transform().localScale().y};
  if (auto* r = go.GetComponent<engine::SpriteRenderer>()) {
    char text[160];
    std::snprintf(text, sizeof text, "colour %.6f %.6f %.6f %.6f scale %.6f %.6f", r->color.r, r->color.g, r->color.b, r->color.a,
                  scale.x, scale.y);
    std::string d = text;
    if (const auto* paint = r->propertyBlock().FindTexture(PaintableObject::kPaintTexProperty))
      d += " paint " + std::to_string(paint->width()) + "x" + std::to_string(paint->height()) + " #" + std::to_string(Fnv(paint->GetPixels32()));
    std::string key = path;
    while (out.renderers.count(key)) key += "+";
    out.renderers[key] = d;
  }
  for (const auto& child : go.children()) Describe(*child, path + "/" + child->name(), scale, out);
}

// Resource path of the entry a level names, or "stock".
std::string FittedPath(const std::shared_ptr<BuyableAssetsCollection>& list, int level) {
  return level > 0 ? list->assets()[static_cast<std::size_t>(level - 1)].assetPath : "stock";
}

CarState StateOf(TuningManager& tuning) {
  CarState s;
  Describe(tuning.gameObject(), tuning.gameObject().name(), {1.0f, 1.0f}, s);
  for (const auto& info : tuning.GetPartsList()) s.selections.push_back(info.selected);
  for (const auto& slot : tuning.colors) s.colours.push_back(slot.currentColor);
  for (const auto& info : tuning.GetPerformanceParts()) s.levels.push_back(info.selected);
  const auto& p = tuning.performance;
  s.components = {FittedPath(p.motors, p.selectedMotor), FittedPath(p.transmissions, p.selectedTransmission),
                  FittedPath(p.turbos, p.selectedTurbo), FittedPath(p.nitros, p.selectedNitro)};
  // The drivetrain really uses those assets.
  auto& engine = engine::Engine::Current();
  auto* car = tuning.carBehavior();
  EXPECT_EQ(car->motor, engine.resources().Load<Vehicles::Car::Motor>(s.components[0]));
  EXPECT_EQ(car->transmission, engine.resources().Load<Vehicles::Car::Transmission>(s.components[1]));
  EXPECT_EQ(car->turbo, engine.resources().Load<Vehicles::Car::Turbo>(s.components[2]));
  EXPECT_EQ(car->nitro, engine.resources().Load<Vehicles::Car::Nitro>(s.components[3]));
  s.tyreFriction = tuning.wheelsBehavior()->wheels[0].collider->friction();
  s.anchor0 = tuning.wheel0Joint->anchor();
  s.anchor1 = tuning.wheel1Joint->anchor();
  for (PaintableObject* panel : tuning.GetPaintableObjects())
    if (panel->paintedTexture() && panel->texture()) s.bodyPixels = panel->texture()->GetPixels32();
  return s;
}

TEST_F(TuningFixture, ATunedCarComesBackTheSameInANewRun) {
  TuningManager* tuning = SpawnCar("hatch");
  ASSERT_NE(tuning, nullptr);
  // Visual parts (one with a stock part, one without), wheels, rim size, suspension.
  tuning->SetCustomPart(3 + 0, 2);
  tuning->SetCustomPart(3 + 3, 1);
  tuning->SetCustomPart(3 + 4, 1);
  tuning->SetCustomPart(1, 4);
  tuning->SetCustomPart(2, 5);
  tuning->SetCustomPart(0, 8);
  // Colours, after the parts as the colours menu does.
  tuning->GetColorsList();
  tuning->SetVehicleColor(Tags::PrimaryColor, Color(0.8f, 0.1f, 0.2f, 1));
  tuning->SetVehicleColor(Tags::SecondaryColor, Color(0.1f, 0.7f, 0.3f, 1));
  tuning->SetVehicleColor(Tags::Glasses, Color(0.2f, 0.2f, 0.3f, 0.35f));
  tuning->SetVehicleColor(Tags::WheelRim, Color(0.9f, 0.7f, 0.1f, 1));
  // A painted body, as the painter leaves it.
  auto panels = tuning->GetPaintableObjects();
  ASSERT_FALSE(panels.empty());
  PaintableObject* body = panels[0];
  auto picture = std::make_shared<engine::Texture2D>(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      picture->SetPixel32(x, y, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 32), 77,
                                 static_cast<std::uint8_t>((x + y) % 2 ? 255 : 128)});
  picture->Apply();
  body->SetPaintedTexture(true);
  body->SetTexture(picture);
  // Performance levels, bought in the performance menu.
  tuning->SetPerformancePart(Part::Motor, 3);
  tuning->SetPerformancePart(Part::Transmission, 2);
  tuning->SetPerformancePart(Part::Turbo, 1);
  tuning->SetPerformancePart(Part::Nitro, 4);
  tuning->SetPerformancePart(Part::Tires, 2);
  Frames(1);

  // Leaving the tuning scene: the car entry's records refreshed from the car and written.
  ASSERT_TRUE(CarSaver::SaveCarData(CarSaver::GetCarData(tuning->gameObject()), "hatch"));
  ASSERT_TRUE(CarSaver::SaveCarPerformanceData(CarSaver::GetCarPerformanceData(tuning->gameObject()), "hatch"));
  const CarState before = StateOf(*tuning);
  ASSERT_EQ(before.bodyPixels.size(), 16u * 8u);
  ASSERT_NE(before.components[0], "stock");

  CarState after;
  {
    engine::Engine fresh;
    PrepareEngine(fresh, dataDir);
    auto data = CarSaver::LoadCarData("hatch");
    auto perf = CarSaver::LoadCarPerformanceData("hatch");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(perf, nullptr);
    engine::GameObject* car = InstantiateCar("hatch");
    ASSERT_NE(car, nullptr);
    car->GetComponent<CarSaver>()->carData = data;
    CarSaver::ApplyPerformanceDataToCar(car, perf.get());
    for (int i = 0; i < 3; ++i) fresh.Frame(0.02f);
    TuningManager* again = car->GetComponent<TuningManager>();
    after = StateOf(*again);
    PaintableObject* body2 = again->GetPaintableObjects()[0];
    EXPECT_TRUE(body2->paintedTexture());
    EXPECT_EQ(body2->spriteRenderer()->color, Color::white());
    EXPECT_EQ(body2->color(), Color(0.8f, 0.1f, 0.2f, 1));
  }

  EXPECT_EQ(after.selections, before.selections);
  EXPECT_EQ(after.colours, before.colours);
  EXPECT_EQ(after.levels, before.levels);
  EXPECT_EQ(after.components, before.components);
  EXPECT_FLOAT_EQ(after.tyreFriction, before.tyreFriction);
  EXPECT_EQ(after.anchor0, before.anchor0);
  EXPECT_EQ(after.anchor1, before.anchor1);
  EXPECT_EQ(after.bodyPixels, before.bodyPixels);
  EXPECT_EQ(after.renderers, before.renderers);
}

}  // namespace
