/*
 * Fills a scrollable content area with a horizontal row of icon buttons and removes them again.
 * Build() makes one button per icon, reports clicks by index and sizes the content to fit; Clear()
 * empties the list Build() filled.
 */
#include "tuning/menus/ButtonStrip.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UI::Menus {

void ButtonStrip::Build(const engine::ObjectTemplate& buttonTemplate, engine::RectTransform& content,
                        const std::vector<std::shared_ptr<engine::Sprite>>& icons, float space, float& width,
                        const std::function<void(int index)>& onClick, std::vector<engine::Ref<engine::RectTransform>>& buttons) {
  // Indices and positions start at 0 on each call while `buttons` is appended to, so the list
  // should be empty beforehand.
  for (std::size_t i = 0; i < icons.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(buttonTemplate, {}, engine::Quaternion::identity(), &content.transform());
    auto* rect = go->GetComponent<engine::RectTransform>();
    if (!rect) throw std::runtime_error("The button template has no rect transform.");
    rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    // A negative width means not yet measured; the first button sets it, and the caller's variable
    // keeps it for later builds.
    if (width < 0.0f) width = rect->rect().width;
    const int index = static_cast<int>(i);
    rect->SetAnchoredPosition({ButtonX(space, width, index), 0.0f});
    buttons.emplace_back(rect);
    engine::Transform* imageChild = go->transform().Find("Image");
    if (!imageChild) throw std::runtime_error("The button template has no child called \"Image\".");
    auto* image = imageChild->gameObject().GetComponent<engine::Image>();
    if (!image) throw std::runtime_error("The button template's \"Image\" child has no image.");
    // A null icon leaves the template's own sprite in place.
    if (icons[i]) image->sprite = icons[i];
    auto* button = go->GetComponent<engine::Button>();
    if (!button) throw std::runtime_error("The button template has no button.");
    // Captured by value, because the listener outlives this loop and the caller's `onClick`
    // reference.
    button->onClick.AddListener([onClick, index] { onClick(index); });
  }
  content.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                    StripWidth(space, width, static_cast<int>(buttons.size())));
}

void ButtonStrip::Clear(std::vector<engine::Ref<engine::RectTransform>>& buttons) {
  for (auto& b : buttons)
    if (b) {
      // Hidden first, so the button is out of view whenever the destruction takes effect.
      b->gameObject().SetActive(false);
      engine::Object::Destroy(&b->gameObject());
    }
  buttons.clear();
}

}  // namespace UI::Menus
