#pragma once
// The pieces the art sheet is made of, in world units: backing tiles, labels drawn once into a
// texture, and pictures fitted into a cell. Each piece is a child object of `parent`.

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace scenes {

/// A sprite renderer on `go` in sorting layer `layer` at `order`, tinted `color`.
engine::SpriteRenderer* AddSprite(engine::GameObject& go, std::shared_ptr<engine::Sprite> sprite, const char* layer,
                                  int order, engine::Color color = engine::Color::white());
/// A flat tile of `color` covering `area`, behind everything at `order` of the background layer.
void Tile(const engine::Rect& area, engine::Color color, engine::Transform& parent, int order = 0);
/// Bold text `height` units tall with its `pivot` at `at`; nothing without a render system (a
/// headless run has no use for labels, and the sheet is whole without them).
void Label(const std::string& text, engine::Vector2 at, engine::Vector2 pivot, float height, engine::Color color,
           engine::Transform& parent);
/// The picture at resource `path` fitted into `cell` and centred on it whatever its pivot, enlarged
/// at most `maxScale` times; the object is named by the path. Nothing when it does not load.
void Picture(const std::string& path, const engine::Rect& cell, float maxScale, engine::Transform& parent);
/// `file` without its extension ("Sprites/a.png" is "Sprites/a").
std::string WithoutExtension(const std::string& file);

}  // namespace scenes
