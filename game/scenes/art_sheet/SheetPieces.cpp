/*
 * Makes the sheet's basic pieces, each a new object with one sprite renderer under the given
 * parent: backing tiles, text labels and pictures fitted into a cell. All three finish in
 * AddSprite(), which sets the layer and order that stack them: tiles go on "Background", pictures
 * on "Default" at 0 and labels there at 50. A label or picture that cannot be made adds no object.
 */
#include "scenes/art_sheet/SheetPieces.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Transform;
using engine::Vector2;

namespace {

// One white unit square, tinted and scaled into the cells' backing tiles.
std::shared_ptr<engine::Sprite> UnitSquare() {
  // Held weakly, so the tiles share one texture while any of them lives, and it is freed with the
  // last one instead of lasting until exit.
  static std::weak_ptr<engine::Sprite> shared;
  if (auto s = shared.lock()) return s;
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  texture->Fill({255, 255, 255, 255});
  texture->Apply();
  // Four pixels at 4 pixels per unit make a square 1 unit wide, which lets Tile() use the area's
  // size directly as the scale.
  auto sprite = engine::Sprite::Create(texture, 4.0f);
  shared = sprite;
  return sprite;
}

}  // namespace

engine::SpriteRenderer* AddSprite(GameObject& go, std::shared_ptr<engine::Sprite> sprite, const char* layer, int order,
                                  Color color) {
  auto* r = go.AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  r->color = color;
  return r;
}

void Tile(const Rect& area, Color color, Transform& parent, int order) {
  GameObject* go = GameObject::Create("tile", &parent);
  go->transform().SetPosition({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f});
  go->transform().SetLocalScale({area.width, area.height, 1.0f});
  AddSprite(*go, UnitSquare(), "Background", order, color);
}

void Label(const std::string& text, Vector2 at, Vector2 pivot, float height, Color color, Transform& parent) {
  engine::RenderSystem* render = engine::RenderSystem::Current();
  if (!render) return;
  engine::TextStyle style;
  style.size = 48;
  style.bold = true;
  auto texture = render->text().Render(text, style);
  if (!texture || texture->height() <= 0) return;
  // Pixels per unit are chosen so that the text comes out `height` units tall: a texture 60 pixels
  // high for a height of 0.5 gives 120.
  const float ppu = static_cast<float>(texture->height()) / height;
  GameObject* go = GameObject::Create("label " + text, &parent);
  go->transform().SetPosition({at.x, at.y, 0.0f});
  AddSprite(*go, engine::Sprite::Create(texture, texture->rect(), pivot, ppu), "Default", 50, color);
}

std::string WithoutExtension(const std::string& file) {
  const auto dot = file.rfind('.');
  const auto slash = file.rfind('/');
  // A dot before the last slash belongs to a folder, so "a.b/c" comes back whole, while "a/b.png"
  // becomes "a/b".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
  return file.substr(0, dot);
}

void Picture(const std::string& path, const Rect& cell, float maxScale, Transform& parent) {
  auto sprite = engine::Sprite::Load(path);
  if (!sprite) return;  // logged by the loader
  const Rect local = sprite->localRect();
  // An empty rect would make the fit below divide by zero.
  if (local.width <= 0.0f || local.height <= 0.0f) return;
  constexpr float kPad = 0.08f;
  // The tightest limit wins, keeping the proportions: a 2 by 1 picture in a 1 by 1 cell has 0.84
  // to fill each way, so 0.42 beats 0.84 and the enlargement cap.
  const float scale = std::min({(cell.width - 2 * kPad) / local.width, (cell.height - 2 * kPad) / local.height, maxScale});
  const Vector2 centre{cell.x + cell.width * 0.5f, cell.y + cell.height * 0.5f};
  GameObject* go = GameObject::Create(path, &parent);
  go->transform().SetLocalScale({scale, scale, 1.0f});
  // Subtracts the scaled centre of the sprite's own rect, so a picture whose pivot is off centre
  // still lands in the middle of its cell.
  go->transform().SetPosition({centre.x - scale * (local.x + local.width * 0.5f),
                               centre.y - scale * (local.y + local.height * 0.5f), 0.0f});
  AddSprite(*go, std::move(sprite), "Default", 0);
}

}  // namespace scenes
