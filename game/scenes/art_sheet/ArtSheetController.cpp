#include "scenes/art_sheet/ArtSheetController.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "scenes/art_sheet/SheetBike.h"
#include "scenes/art_sheet/SheetLayout.h"
#include "scenes/art_sheet/SheetPieces.h"
#include "tuning/TuningManager.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// The sheet's grid, in metres: a label column, then the cells.
constexpr float kGutter = 4.7f;
constexpr float kContentWidth = 44.0f;
constexpr float kGap = 0.25f;
constexpr float kSectionSpace = 0.45f;
constexpr float kMargin = 0.8f;
constexpr float kTitleHeight = 0.5f;
const Vector2 kCarCell{5.6f, 2.2f};
constexpr float kCarGroundLift = 0.3f;  // from the cell's bottom to the cars' ground line

// A car template standing still at `ground` (its origin is on the ground between the axles).
void PlaceCar(std::string_view tag, const SheetPaint& paint, Vector3 ground, Transform& parent) {
  const std::string path = "Cars/" + std::string(tag) + "/Car";
  auto prefab = engine::Engine::Current().resources().Load<engine::ObjectTemplate>(path);
  if (!prefab) return;  // logged by the loader
  // Built under an inactive holder, so the car's sounds can be switched off before they start: a
  // picture makes no sound (and 18 cars would ask for more voices than the mixer has).
  GameObject* holder = GameObject::Create("holder", &parent);
  holder->SetActive(false);
  GameObject* car = engine::Instantiate(*prefab, ground, engine::Quaternion::identity(), &holder->transform());
  if (car) {
    for (auto* source : car->GetComponentsInChildren<engine::AudioSource>(true)) source->SetEnabled(false);
    car->transform().SetParent(&parent, true);
  }
  engine::Object::Destroy(holder);
  if (!car) return;
  car->SetName(ArtSheetController::CarName(tag, paint.name));
  // The sheet is a picture: nothing may fall or roll, whether or not physics runs.
  for (auto* body : car->GetComponentsInChildren<engine::Rigidbody2D>(true))
    body->SetBodyType(engine::RigidbodyType2D::Static);
  // The manager paints every panel of a slot from the slot's colour when it prepares (Start),
  // the wheels' rims included, so setting the slot before then colours the car in one place.
  auto* tuning = car->GetComponent<TuningManager>();
  bool painted = false;
  if (tuning)
    for (auto& slot : tuning->colors)
      if (slot.tag == VehicleTags::Tags::PrimaryColor) {
        slot.currentColor = paint.color;
        painted = true;
      }
  if (!painted) engine::Log::Warning("Art sheet: " + path + " has no primary colour slot to paint.");
}

std::optional<json> LoadDescription(const char* path) {
  auto doc = engine::Engine::Current().resources().LoadJson(path);  // logs what is wrong
  if (doc && !doc->is_object()) {
    engine::Log::Error(std::string("Art sheet: ") + path + " is not a JSON object.");
    return std::nullopt;
  }
  return doc;
}

void BuildCars(const ArtSheetController& sheet, SheetLayout& layout, Transform& parent) {
  const auto bike = LoadDescription("Sprites/Motorbike/bike.json");
  const auto wheels = LoadDescription("Sprites/Wheels/wheels.json");
  const auto& tags = sheet.cars;
  // The title, and column headings above the first line.
  Label("Cars", {0.0f, layout.lineTop()}, {0.0f, 1.0f}, kTitleHeight, sheet.colors.heading, parent);
  for (std::size_t i = 0; i <= tags.size(); ++i) {
    const Rect cell = layout.NextCell({kCarCell.x, kTitleHeight});
    const std::string name = i < tags.size() ? std::string(tags[i]) : "motorbike";
    Label(name, {cell.x + cell.width * 0.5f, cell.y + cell.height * 0.5f}, {0.5f, 0.5f}, 0.36f, sheet.colors.text, parent);
  }
  layout.NewLine();
  for (const SheetPaint& paint : sheet.paints) {
    Label(paint.name, {0.0f, layout.lineTop() - kCarCell.y * 0.5f}, {0.0f, 0.5f}, 0.36f, sheet.colors.text, parent);
    for (std::size_t i = 0; i <= tags.size(); ++i) {
      const Rect cell = layout.NextCell(kCarCell);
      Tile(cell, sheet.colors.cell, parent);
      const float groundY = cell.y + kCarGroundLift;
      Tile({cell.x, groundY - 0.03f, cell.width, 0.06f}, sheet.colors.ground, parent, 1);
      const Vector3 ground{cell.x + cell.width * 0.5f, groundY, 0.0f};
      if (i < tags.size())
        PlaceCar(tags[i], paint, ground, parent);
      else if (bike && wheels)
        try {
          PlaceBike(*bike, *wheels, paint, ground, parent);
        } catch (const json::exception& e) {
          // A field of the wrong type: the bike is left as far as it got, the sheet goes on.
          engine::Log::Error(std::string("Art sheet: Sprites/Motorbike/bike.json or Sprites/Wheels/wheels.json: ") + e.what());
        }
    }
    layout.NewLine();
  }
}

void BuildPictures(const ArtSheetController& sheet, SheetLayout& layout, Transform& parent) {
  const auto manifest = LoadDescription("art_manifest.json");
  if (!manifest) return;
  const json pictures = manifest->value("pictures", json());
  for (const SheetSection& section : sheet.sections) {
    layout.Skip(kSectionSpace);
    Label(section.title, {0.0f, layout.lineTop() - 0.05f}, {0.0f, 1.0f}, kTitleHeight, sheet.colors.heading, parent);
    for (const SheetCategory& category : section.categories) {
      const json list = pictures.is_object() ? pictures.value(category.key, json()) : json();
      if (!list.is_array() || list.empty()) {
        engine::Log::Warning(std::string("Art sheet: art_manifest.json lists no pictures under \"") + category.key + "\".");
        continue;
      }
      for (const json& entry : list) {
        const json file = entry.is_object() ? entry.value("file", json()) : json();
        if (!file.is_string()) {
          engine::Log::Warning(std::string("Art sheet: art_manifest.json: skipping an entry of \"") + category.key +
                               "\" without a file name.");
          continue;
        }
        const Rect cell = layout.NextCell(category.cell);
        Tile(cell, category.lightTile ? sheet.colors.lightCell : sheet.colors.cell, parent);
        Picture(WithoutExtension(file.get<std::string>()), cell, category.maxScale, parent);
      }
    }
  }
  layout.NewLine();
}

void FrameSheet(engine::Camera& camera, float left, float top, float right, float bottom) {
  const float width = right - left + 2 * kMargin;
  const float height = top - bottom + 2 * kMargin;
  const float aspect = camera.aspect() > 0.0f ? camera.aspect() : 16.0f / 9.0f;
  camera.orthographicSize = std::max(height * 0.5f, width * 0.5f / aspect);
  camera.transform().SetPosition({(left + right) * 0.5f, (top + bottom) * 0.5f, -10.0f});
}

}  // namespace

void ArtSheetController::Deserialize(const engine::FieldReader& reader) {
  if (reader.Has("paints")) paints.clear();
  reader.ForEach("paints", [&](const engine::FieldReader& r, std::size_t) {
    SheetPaint paint{"", Color::white()};
    r.Read("name", paint.name);
    r.Read("color", paint.color);
    paints.push_back(std::move(paint));
  });
  reader.Read("cars", cars);
  if (reader.Has("sections")) sections.clear();
  reader.ForEach("sections", [&](const engine::FieldReader& r, std::size_t) {
    SheetSection& section = sections.emplace_back();
    r.Read("title", section.title);
    r.ForEach("categories", [&](const engine::FieldReader& c, std::size_t) {
      SheetCategory& category = section.categories.emplace_back();
      c.Read("key", category.key);
      c.Read("cell", category.cell);
      c.Read("maxScale", category.maxScale);
      c.Read("lightTile", category.lightTile);
    });
  });
  const engine::FieldReader c = reader.Child("colors");
  c.Read("cell", colors.cell);
  c.Read("lightCell", colors.lightCell);
  c.Read("ground", colors.ground);
  c.Read("text", colors.text);
  c.Read("heading", colors.heading);
  reader.ReadComponent("camera", camera);
}

std::string ArtSheetController::CarName(std::string_view tag, std::string_view paint) {
  return "car " + std::string(tag) + " " + std::string(paint);
}

void ArtSheetController::Awake() {
  SheetLayout layout(kGutter, 0.0f, kContentWidth, kGap);
  BuildCars(*this, layout, transform());
  BuildPictures(*this, layout, transform());
  if (camera)
    FrameSheet(*camera, 0.0f, 0.0f, layout.right(), layout.bottom());
  else
    engine::Log::Warning("Art sheet: no camera to frame the sheet with.");
}

}  // namespace scenes
