/*
 * Reads the frame's measures and colours, then on waking has MakeFrameSprite draw them and hands
 * the sprite to the Image beside it.
 */
#include "scenes/demo/FrameSprite.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "scenes/demo/DemoArt.h"

namespace scenes::demo {

void FrameSprite::Deserialize(const engine::FieldReader& reader) {
  reader.Read("size", size);
  reader.Read("border", border);
  reader.Read("edge", edge);
  reader.Read("fill", fill);
  // A frame is a few dozen pixels; anything else is a slip of the designer's hand.
  if (size < 2 || size > 512 || border < 0 || border * 2 > size) {
    reader.Warn("size", "a frame needs 2 to 512 pixels and a border of at most half of them");
    // Both go back to their defaults together, since either may have broken the pair: size 24 with
    // border 13 fails because 26 exceeds 24.
    size = 24;
    border = 8;
  }
}

void FrameSprite::Awake() {
  auto* image = GetComponent<engine::Image>();
  if (!image) {
    engine::Log::Warning("FrameSprite on " + gameObject().name() + " has no Image to draw into.");
    return;
  }
  image->sprite = MakeFrameSprite(size, border, engine::Color32::From(edge), engine::Color32::From(fill));
}

}  // namespace scenes::demo
