#pragma once
// A horizontal strip of buttons made from one template, as the parts and colours tabs show them:
// each button is placed `space` after the previous one (and after the strip's left edge), carries
// an icon on its child "Image", and reports its index when clicked. The strip's rectangle is
// widened to hold them all, so its scroll view scrolls exactly over the buttons.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class ObjectTemplate;
class RectTransform;
class Sprite;
}  // namespace engine

namespace UI::Menus {

class ButtonStrip {
 public:
  /// Builds one button per icon (a null icon leaves the template's picture) under `content`.
  /// `width` < 0 takes the first button's own width and is updated to it. Throws
  /// std::runtime_error naming the template's fault (no "Image" child, no image on it, no button),
  /// leaving the buttons made so far in `buttons`.
  static void Build(const engine::ObjectTemplate& buttonTemplate, engine::RectTransform& content,
                    const std::vector<std::shared_ptr<engine::Sprite>>& icons, float space, float& width,
                    const std::function<void(int index)>& onClick, std::vector<engine::Ref<engine::RectTransform>>& buttons);
  /// Removes every button of `buttons` from the screen at once (destroyed at the frame's end).
  static void Clear(std::vector<engine::Ref<engine::RectTransform>>& buttons);
  /// Where button `index` is centred, from the strip's left edge.
  static float ButtonX(float space, float width, int index) { return space + width * 0.5f + (space + width) * static_cast<float>(index); }
  /// The strip's width for `count` buttons.
  static float StripWidth(float space, float width, int count) { return space + (space + width) * static_cast<float>(count); }
};

}  // namespace UI::Menus
