/*
 * Builds a scene that shows the game's art on one large sheet: each car and a motorbike in each
 * paint, then the pictures listed in the art manifest, grouped in sections. BuildSheet passes one
 * SheetLayout first to BuildCars and then to BuildPictures, so the pictures continue where the
 * cars ended. FrameSheet comes last because the camera needs the final right and bottom edges.
 * Most art problems are logged and passed over, so a bad picture or description costs its own
 * place and not the whole sheet.
 */
#include "scenes/ArtSheetScene.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CameraZoomPan.h"
#include "scenes/SheetLayout.h"
#include "tuning/TuningManager.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

// The sheet, in metres: a label column, then the cells.
constexpr float kGutter = 4.7f;
constexpr float kContentWidth = 44.0f;
constexpr float kGap = 0.25f;
constexpr float kSectionSpace = 0.45f;
constexpr float kMargin = 0.8f;
constexpr float kTitleHeight = 0.5f;
// Six cars and the motorbike need 7 x 5.6 and six gaps of 0.25, 40.7 in all, which is below
// kContentWidth. An eighth column would need 46.55 and exceed it.
const Vector2 kCarCell{5.6f, 2.2f};
constexpr float kCarGroundLift = 0.3f;  // from the cell's bottom to the cars' ground line

const Color kBackground{0.12f, 0.13f, 0.16f, 1.0f};
const Color kCellColor{0.19f, 0.205f, 0.24f, 1.0f};
const Color kLightCellColor{0.42f, 0.44f, 0.48f, 1.0f};
const Color kGroundColor{0.34f, 0.35f, 0.39f, 1.0f};
const Color kTextColor{0.86f, 0.88f, 0.92f, 1.0f};
const Color kHeadingColor{1.0f, 0.48f, 0.1f, 1.0f};  // the interface accent

// One group of pictures that share a cell size. A key that the manifest does not list only leads
// to a warning, and the group is left out.
struct Category {
  const char* key;  // in the manifest's "pictures"
  Vector2 cell;
  float maxScale;  // small pictures are enlarged up to this, so they read on the sheet
  bool lightTile = false;  // dark pictures (tyres, dark buttons) need a lighter cell to be seen
};

struct Section {
  const char* title;
  std::vector<Category> categories;
};

// Car and motorbike panels are shown assembled, so their categories are left out here.
const std::vector<Section>& Sections() {
  // The shared sizes matter only on the first call, when the static table below is built from
  // them.
  const Vector2 wheel{1.3f, 1.3f}, world{2.9f, 2.9f}, kit{1.25f, 1.0f}, icon{0.8f, 0.8f}, decal{1.7f, 0.9f};
  static const std::vector<Section> sections{
      {"Wheels, particles",
       {{"wheel_rims", wheel, 2.5f, true}, {"wheel_brakes", wheel, 2.5f, true}, {"wheel_tires", wheel, 2.5f, true},
        {"particles", {1.6f, 1.3f}, 2.5f}}},
      {"World",
       {{"scenery", world, 2.0f}, {"start_and_finish", world, 2.0f}, {"lights", world, 2.0f},
        {"terrain", world, 2.0f}, {"sky", {5.2f, 2.9f}, 2.0f}}},
      {"Interface",
       {{"ui_kit", kit, 2.0f, true}, {"gauges", kit, 2.0f, true}, {"color_selection", {1.9f, 1.0f}, 2.0f, true}}},
      {"Icons",
       {{"icons_parts", icon, 2.0f}, {"icons_paint", icon, 2.0f}, {"icons_performance", icon, 2.0f},
        {"icons_general", icon, 2.0f}}},
      {"Paint", {{"brushes", {0.9f, 0.9f}, 3.0f}, {"decals", decal, 3.0f}, {"stickers", decal, 3.0f, true}}},
      {"Thumbnails", {{"car_thumbnails", {2.8f, 1.5f}, 2.0f}, {"map_thumbnails", {2.8f, 1.5f}, 2.0f}}},
  };
  return sections;
}

// One white unit square, tinted and scaled into the cells' backing tiles.
std::shared_ptr<engine::Sprite> UnitSquare() {
  // The weak pointer lets the tiles share one sprite without keeping it alive after the last of
  // them is gone. The next call then makes a new one.
  static std::weak_ptr<engine::Sprite> shared;
  if (auto s = shared.lock()) return s;
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  texture->Fill({255, 255, 255, 255});
  texture->Apply();
  // Four pixels at four pixels per unit make a square one unit wide, so a tile's scale is also its
  // size in metres.
  auto sprite = engine::Sprite::Create(texture, 4.0f);
  shared = sprite;
  return sprite;
}

engine::SpriteRenderer* AddSprite(GameObject& go, std::shared_ptr<engine::Sprite> sprite, const char* layer, int order,
                                  Color color = Color::white()) {
  auto* r = go.AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  r->color = color;
  return r;
}

void Tile(const Rect& area, Color color, Transform& parent, int order = 0) {
  GameObject* go = GameObject::Create("tile", &parent);
  // A Rect starts at its lower left corner, while the square is placed by its centre: x 4.7 and
  // width 5.6 give a centre at 7.5.
  go->transform().SetPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f});
  go->transform().SetLocalScale({area.width, area.height, 1.0f});
  AddSprite(*go, UnitSquare(), "Background", order, color);
}

// Text drawn once into a texture; nothing without a render system (a headless run has no use
// for labels, and the sheet is whole without them).
void Label(const std::string& text, Vector2 at, Vector2 pivot, float height, Color color, Transform& parent) {
  engine::RenderSystem* render = engine::RenderSystem::Current();
  if (!render) return;
  engine::TextStyle style;
  style.size = 48;
  style.bold = true;
  auto texture = render->text().Render(text, style);
  if (!texture || texture->height() <= 0) return;
  // Chooses the pixels per unit so that the texture is `height` metres tall whatever its
  // resolution: 60 pixels shown at 0.5 metres need 120 pixels per unit.
  const float ppu = static_cast<float>(texture->height()) / height;
  GameObject* go = GameObject::Create("label " + text, &parent);
  go->transform().SetPosition({at.x, at.y, 0.0f});
  // Order 50 draws labels above the pictures, which use order 0 in the same layer.
  AddSprite(*go, engine::Sprite::Create(texture, texture->rect(), pivot, ppu), "Default", 50, color);
}

std::string WithoutExtension(const std::string& file) {
  const auto dot = file.rfind('.');
  const auto slash = file.rfind('/');
  // A dot before the last slash belongs to a folder name: "art.v2/wheel" stays as it is, while
  // "art/wheel.png" becomes "art/wheel".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
  return file.substr(0, dot);
}

// A picture fitted into `cell`, centred on it whatever its pivot.
void Picture(const std::string& path, const Rect& cell, float maxScale, Transform& parent) {
  auto sprite = engine::Sprite::Load(path);
  if (!sprite) return;  // logged by the loader
  const Rect local = sprite->localRect();
  // An empty rectangle would lead to a division by zero below.
  if (local.width <= 0.0f || local.height <= 0.0f) return;
  constexpr float kPad = 0.08f;
  // The tightest of three limits wins, so the picture keeps its proportions and stays inside the
  // padding. In a 1.3 by 1.3 cell, a picture of 0.4 by 0.2 could grow 2.85 times by width and 5.7
  // times by height, but a maxScale of 2.5 stops it there. One of 2 by 1 shrinks to 0.57.
  const float scale = std::min({(cell.width - 2 * kPad) / local.width, (cell.height - 2 * kPad) / local.height, maxScale});
  const Vector2 centre{cell.x + cell.width * 0.5f, cell.y + cell.height * 0.5f};
  GameObject* go = GameObject::Create(path, &parent);
  go->transform().SetLocalScale({scale, scale, 1.0f});
  // The local rectangle is measured from the pivot, so its scaled centre is subtracted. With the
  // pivot in the lower left corner, a 2 by 1 picture at scale 0.5 is moved by 0.5 to the left and
  // 0.25 down.
  go->transform().SetPosition({centre.x - scale * (local.x + local.width * 0.5f),
                               centre.y - scale * (local.y + local.height * 0.5f), 0.0f});
  AddSprite(*go, std::move(sprite), "Default", 0);
}

Vector2 ReadVector2(const json& v, Vector2 fallback = {}) {
  if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>()};
}

// Takes three or four numbers, with alpha 1 when there is no fourth. One component that is not a
// number makes the whole colour fall back, so a colour is never half read.
Color ReadColor(const json& v, Color fallback) {
  if (!v.is_array() || v.size() < 3) return fallback;
  for (const auto& c : v)
    if (!c.is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
}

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
    // The car leaves the inactive holder here, so its sound sources have to be switched off before
    // this line.
    car->transform().SetParent(&parent, true);
  }
  // The holder goes only after the car has been moved out, or the car would be destroyed with it.
  // It is also removed when no car could be made.
  engine::Object::Destroy(holder);
  if (!car) return;
  car->SetName(ArtSheetCarName(tag, paint.name));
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
  // Also reached when the car has no TuningManager at all. The car then stays on the sheet in the
  // colours of its template.
  if (!painted) engine::Log::Warning("Art sheet: " + path + " has no primary colour slot to paint.");
}

// The motorbike from its description (Sprites/Motorbike/bike.json) with stock wheels.
void PlaceBike(const json& bike, const json& wheels, const SheetPaint& paint, Vector3 ground, Transform& parent) {
  // The root stands on the ground point and the panels and wheels are placed relative to it, so
  // positions in the description count from there.
  GameObject* root = GameObject::Create(std::string("motorbike ") + paint.name, &parent);
  root->transform().SetPosition(ground);
  // value() uses its default only for an absent key. A present field of the wrong type throws a
  // json exception, which BuildCars catches.
  const json defaults = bike.value("defaultColors", json::object());
  for (const json& panel : bike.value("panels", json::array())) {
    // Fetching the field as json and testing its type avoids that exception, so one bad panel is
    // skipped and the rest are still drawn.
    if (!panel.is_object() || !panel.value("file", json()).is_string()) continue;
    const std::string file = "Sprites/Motorbike/" + WithoutExtension(panel["file"].get<std::string>());
    auto sprite = engine::Sprite::Load(file);
    if (!sprite) continue;
    const std::string tag = panel.value("colorTag", json()).is_string() ? panel["colorTag"].get<std::string>() : "";
    Color color = Color::white();
    // Only this tag follows the sheet's paint. Other tags use the description's default colours,
    // with a fixed colour as a fallback, and panels without a tag stay white.
    if (tag == "motorbike_color")
      color = paint.color;
    else if (tag == "glasses")
      color = ReadColor(defaults.value(tag, json()), {0.1f, 0.12f, 0.15f, 0.6f});
    else if (tag == "neon")  // the cars' stock neon, so the whole line looks alike
      color = ReadColor(defaults.value(tag, json()), {0.2f, 0.8f, 1.0f, 1.0f});
    else if (!tag.empty())
      color = ReadColor(defaults.value(tag, json()), Color::white());
    GameObject* go = GameObject::Create(WithoutExtension(panel["file"].get<std::string>()), &root->transform());
    const Vector2 at = ReadVector2(panel.value("position", json()));
    go->transform().SetLocalPosition({at.x, at.y, 0.0f});
    AddSprite(*go, std::move(sprite), "Vehicle 0", panel.value("order", 0), color);
  }

  const json wheelInfo = bike.value("wheels", json::object());
  const float tireRadius = wheels.value("tireRadius", 0.34f);
  // Scales the wheel pictures from the radius given for them to the bike's own: a bike radius of
  // 0.17 with a tireRadius of 0.34 gives 0.5. Without a bike radius the scale is 1, and a
  // tireRadius of zero or less is not divided by.
  const float scale = tireRadius > 0.0f ? wheelInfo.value("radius", tireRadius) / tireRadius : 1.0f;
  const json order = wheelInfo.value("order", json::object());
  std::string rimFile = "rim_classic.png";
  // The key is tested first because operator[] on a const json requires it to exist. Without a
  // usable list the default rim above stays.
  if (wheels.contains("rims") && wheels["rims"].is_array() && !wheels["rims"].empty())
    rimFile = wheels["rims"][0].value("sprite", json::object()).value("file", rimFile);
  const struct {
    std::string file;
    const char* orderKey;
    Color color;
  } layers[] = {{"tire_18", "tire", Color::white()},
                {"brake_disc", "brakeDisc", Color::white()},
                {"caliper", "caliper", Color::white()},
                {WithoutExtension(rimFile), "rim", Color{0.85f, 0.86f, 0.88f, 1.0f}}};
  // Each wheel position gets the whole stack of layers. They share one place and scale, so their
  // sorting orders decide what covers what, with 20 for a layer the description does not mention.
  for (const json& p : wheelInfo.value("positions", json::array())) {
    const Vector2 at = ReadVector2(p);
    for (const auto& layer : layers) {
      auto sprite = engine::Sprite::Load("Sprites/Wheels/" + layer.file);
      if (!sprite) continue;
      GameObject* go = GameObject::Create(layer.file, &root->transform());
      go->transform().SetLocalPosition({at.x, at.y, 0.0f});
      go->transform().SetLocalScale({scale, scale, 1.0f});
      AddSprite(*go, std::move(sprite), "Vehicle 0", order.value(layer.orderKey, 20), layer.color);
    }
  }
}

// Gives a value only for a JSON object. Callers rely on this, because value() throws on other
// kinds of JSON.
std::optional<json> LoadDescription(const char* path) {
  auto doc = engine::Engine::Current().resources().LoadJson(path);  // logs what is wrong
  if (doc && !doc->is_object()) {
    engine::Log::Error(std::string("Art sheet: ") + path + " is not a JSON object.");
    return std::nullopt;
  }
  return doc;
}

void BuildCars(SheetLayout& layout, Transform& parent) {
  const auto bike = LoadDescription("Sprites/Motorbike/bike.json");
  const auto wheels = LoadDescription("Sprites/Wheels/wheels.json");
  const auto& tags = ArtSheetCarTags();
  // The title, and column headings above the first line.
  Label("Cars", {0.0f, layout.lineTop()}, {0.0f, 1.0f}, kTitleHeight, kHeadingColor, parent);
  // The loop runs one step past the tags, and that extra column is the motorbike. The car rows
  // below count the same way, so both must change together.
  for (std::size_t i = 0; i <= tags.size(); ++i) {
    // Heading cells are as wide as the car cells, which keeps each name above its column.
    const Rect cell = layout.NextCell({kCarCell.x, kTitleHeight});
    const std::string name = i < tags.size() ? std::string(tags[i]) : "motorbike";
    Label(name, {cell.x + cell.width * 0.5f, cell.y + cell.height * 0.5f}, {0.5f, 0.5f}, 0.36f, kTextColor, parent);
  }
  layout.NewLine();
  for (const SheetPaint& paint : ArtSheetPaints()) {
    // The paint's name sits in the label column at half the cell's height, 1.1 metres below the
    // top of the line.
    Label(paint.name, {0.0f, layout.lineTop() - kCarCell.y * 0.5f}, {0.0f, 0.5f}, 0.36f, kTextColor, parent);
    for (std::size_t i = 0; i <= tags.size(); ++i) {
      const Rect cell = layout.NextCell(kCarCell);
      Tile(cell, kCellColor, parent);
      const float groundY = cell.y + kCarGroundLift;
      // A strip 0.06 thick centred on the ground line, with order 1 so that it is drawn over the
      // cell's tile.
      Tile({cell.x, groundY - 0.03f, cell.width, 0.06f}, kGroundColor, parent, 1);
      const Vector3 ground{cell.x + cell.width * 0.5f, groundY, 0.0f};
      // If either description could not be loaded, the motorbike's cell keeps its tile and ground
      // but stays empty.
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

void BuildPictures(SheetLayout& layout, Transform& parent) {
  const auto manifest = LoadDescription("art_manifest.json");
  if (!manifest) return;
  const json pictures = manifest->value("pictures", json());
  for (const Section& section : Sections()) {
    layout.Skip(kSectionSpace);
    Label(section.title, {0.0f, layout.lineTop() - 0.05f}, {0.0f, 1.0f}, kTitleHeight, kHeadingColor, parent);
    for (const Category& category : section.categories) {
      // When "pictures" is not an object, each category gets an empty value here and ends in the
      // warning below instead of an exception.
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
        // The cell is taken only once the entry has a file name, so skipped entries leave no hole.
        // A picture that fails to load still leaves its tile on the sheet.
        const Rect cell = layout.NextCell(category.cell);
        Tile(cell, category.lightTile ? kLightCellColor : kCellColor, parent);
        Picture(WithoutExtension(file.get<std::string>()), cell, category.maxScale, parent);
      }
    }
  }
  layout.NewLine();
}

void FrameSheet(engine::Scene& scene, float left, float top, float right, float bottom) {
  GameObject* go = scene.CreateGameObject("Main Camera");
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera->backgroundColor = kBackground;
  const float width = right - left + 2 * kMargin;
  const float height = top - bottom + 2 * kMargin;
  // Falls back to 16:9 while the camera has no usable aspect, which also keeps the next line from
  // dividing by zero.
  const float aspect = camera->aspect() > 0.0f ? camera->aspect() : 16.0f / 9.0f;
  // The orthographic size is half the visible height, so the width is converted through the aspect
  // and the larger need wins. A sheet of 50 by 20 with margins, at aspect 2, needs 10 for its
  // height and 12.5 for its width, so 12.5 is used.
  camera->orthographicSize = std::max(height * 0.5f, width * 0.5f / aspect);
  go->transform().SetPosition({(left + right) * 0.5f, (top + bottom) * 0.5f, -10.0f});
  go->AddComponent<engine::CameraZoomPan>();  // wheel zooms about the pointer, a drag pans
}

void BuildSheet(engine::Scene& scene) {
  GameObject* root = scene.CreateGameObject("Art Sheet");
  SheetLayout layout(kGutter, 0.0f, kContentWidth, kGap);
  BuildCars(layout, root->transform());
  BuildPictures(layout, root->transform());
  // The left edge is 0 and not kGutter, because the titles and paint names start at 0.
  FrameSheet(scene, 0.0f, 0.0f, layout.right(), layout.bottom());
}

}  // namespace

// Each entry adds one line of vehicles to the sheet, and its name is used for the row label and
// the object names.
const std::array<SheetPaint, 3>& ArtSheetPaints() {
  static const std::array<SheetPaint, 3> paints{{{"red", {0.86f, 0.07f, 0.07f, 1.0f}},
                                                 {"blue", {0.08f, 0.28f, 0.9f, 1.0f}},
                                                 {"white", {0.95f, 0.95f, 0.92f, 1.0f}}}};
  return paints;
}

// Each tag is both a column heading and the folder in "Cars/<tag>/Car", so a new one needs a
// template there and a larger array size.
const std::array<std::string_view, 6>& ArtSheetCarTags() {
  static const std::array<std::string_view, 6> tags{"hatch", "coupe", "sedan", "tuner", "muscle", "super"};
  return tags;
}

// Gives names such as "car hatch red", which differ for each pair of tag and paint, so a single
// car can be found by name.
std::string ArtSheetCarName(std::string_view tag, std::string_view paint) {
  return "car " + std::string(tag) + " " + std::string(paint);
}

void RegisterArtSheetScene() { engine::SceneManager::Register(kArtSheetScene, BuildSheet); }

}  // namespace app
