/*
 * Builds the art sheet's motorbike out of two JSON descriptions: body panels first, then a stack
 * of wheel layers at each wheel position, all children of one root placed on the ground point.
 * Missing fields fall back to defaults and a sprite that does not load is skipped, but a field of
 * the wrong type can throw part way through, leaving the pieces made so far under the root.
 */
#include "scenes/art_sheet/SheetBike.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "scenes/art_sheet/SheetPieces.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {

// Anything but an array starting with two numbers gives the fallback, here the origin; further
// elements are ignored.
Vector2 ReadVector2(const json& v, Vector2 fallback = {}) {
  if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>()};
}

// Takes three or four numbers, alpha being 1 when left out: [0.2, 0.8, 1] reads as opaque. One
// element that is not a number rejects the whole colour, so a null from a missing key also ends in
// the fallback.
Color ReadColor(const json& v, Color fallback) {
  if (!v.is_array() || v.size() < 3) return fallback;
  for (const auto& c : v)
    if (!c.is_number()) return fallback;
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
}

}  // namespace

void PlaceBike(const json& bike, const json& wheels, const SheetPaint& paint, Vector3 ground, Transform& parent) {
  GameObject* root = GameObject::Create("motorbike " + paint.name, &parent);
  root->transform().SetPosition(ground);
  const json defaults = bike.value("defaultColors", json::object());
  for (const json& panel : bike.value("panels", json::array())) {
    // The type is tested on a json value, because asking value() for a string directly would throw
    // on a number instead of skipping the panel.
    if (!panel.is_object() || !panel.value("file", json()).is_string()) continue;
    const std::string file = "Sprites/Motorbike/" + WithoutExtension(panel["file"].get<std::string>());
    auto sprite = engine::Sprite::Load(file);
    if (!sprite) continue;
    const std::string tag = panel.value("colorTag", json()).is_string() ? panel["colorTag"].get<std::string>() : "";
    Color color = Color::white();
    // The paint reaches only the panels tagged "motorbike_color". Other tags take the
    // description's default colour, and untagged panels stay white.
    if (tag == "motorbike_color")
      color = paint.color;
    else if (tag == "glasses")
      color = ReadColor(defaults.value(tag, json()), {0.1f, 0.12f, 0.15f, 0.6f});
    else if (tag == "neon")  // the cars' stock neon, so the whole line looks alike
      color = ReadColor(defaults.value(tag, json()), {0.2f, 0.8f, 1.0f, 1.0f});
    else if (!tag.empty())
      color = ReadColor(defaults.value(tag, json()), Color::white());
    GameObject* go = GameObject::Create(WithoutExtension(panel["file"].get<std::string>()), &root->transform());
    // Positions are relative to the root, so they count from the ground point the bike stands on.
    const Vector2 at = ReadVector2(panel.value("position", json()));
    go->transform().SetLocalPosition({at.x, at.y, 0.0f});
    AddSprite(*go, std::move(sprite), "Vehicle 0", panel.value("order", 0), color);
  }

  const json wheelInfo = bike.value("wheels", json::object());
  const float tireRadius = wheels.value("tireRadius", 0.34f);
  // The wheel sprites are scaled from the tyre radius they are described with to the bike's own: a
  // bike radius of 0.51 over 0.34 gives 1.5. A tyre radius of zero or less keeps the scale at 1
  // and avoids the division.
  const float scale = tireRadius > 0.0f ? wheelInfo.value("radius", tireRadius) / tireRadius : 1.0f;
  const json order = wheelInfo.value("order", json::object());
  std::string rimFile = "rim_classic.png";
  // The first rim listed is used; an empty or missing list, or a rim without a file, keeps the
  // classic one.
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
  for (const json& p : wheelInfo.value("positions", json::array())) {
    const Vector2 at = ReadVector2(p);
    for (const auto& layer : layers) {
      auto sprite = engine::Sprite::Load("Sprites/Wheels/" + layer.file);
      if (!sprite) continue;
      GameObject* go = GameObject::Create(layer.file, &root->transform());
      go->transform().SetLocalPosition({at.x, at.y, 0.0f});
      go->transform().SetLocalScale({scale, scale, 1.0f});
      // A layer without an order of its own gets 20, so layers are told apart in depth only by
      // what the description lists.
      AddSprite(*go, std::move(sprite), "Vehicle 0", order.value(layer.orderKey, 20), layer.color);
    }
  }
}

}  // namespace scenes
