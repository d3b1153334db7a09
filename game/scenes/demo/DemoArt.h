#pragma once
// Pictures and a sound made in code, so the demo looks and sounds the same whatever is in assets/.

#include <memory>

#include "engine/core/Color.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace scenes::demo {

/// A size x size nine-slice frame: `border` pixels of `edge` around `fill`, corners rounded.
std::shared_ptr<engine::Sprite> MakeFrameSprite(int size, int border, engine::Color32 edge, engine::Color32 fill);
/// A 128-pixel wheel: tyre, rim, five spokes and a hub of `hub` colour, on transparent pixels.
std::shared_ptr<engine::Sprite> MakeWheelSprite(engine::Color32 hub);
/// One second of a low engine-like hum that loops without a click.
std::shared_ptr<engine::AudioClip> MakeHumClip();

}  // namespace scenes::demo
