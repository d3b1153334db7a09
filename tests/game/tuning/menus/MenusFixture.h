#pragma once
// The tuning menus on cars made in code: a fresh game engine with an in-memory store and a
// temporary data folder (TuningFixture), slot buttons made from a template built in code, and
// UI objects made under one canvas root.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../TuningFixture.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

/// What a slot button template leaves out, to show each of the faults the menus refuse.
enum class TemplateFault { None, NoImageChild, NoImageOnChild, NoButton };

/// A slot button `width` x 100 with a child "Image" carrying an image, less what `fault` drops.
inline std::shared_ptr<engine::ObjectTemplate> SlotButtonTemplate(float width, TemplateFault fault = TemplateFault::None) {
  return std::make_shared<engine::ObjectTemplate>("slot", [width, fault](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({width, 100.0f});
    root.AddComponent<engine::Image>();
    if (fault != TemplateFault::NoButton) root.AddComponent<engine::Button>();
    if (fault == TemplateFault::NoImageChild) return;
    auto* child = engine::RectTransform::Create("Image", &root.transform());
    if (fault != TemplateFault::NoImageOnChild) child->gameObject().AddComponent<engine::Image>();
  });
}

/// A UI rectangle `size` under `parent` (a root when null), anchored at its parent's left middle.
inline engine::RectTransform* MakeRect(const std::string& name, engine::RectTransform* parent, engine::Vector2 size) {
  auto* rect = parent ? engine::RectTransform::Create(name, parent) : engine::RectTransform::Create(name);
  rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  rect->SetSizeDelta(size);
  return rect;
}

class MenusFixture : public TuningFixture {
 protected:
  /// A part slot of `entries` bought parts (so `entries` + 1 choices with the stock part).
  static TuningManager::CustomPart Slot(Tags tag, int entries) {
    TuningManager::CustomPart slot;
    slot.tag = tag;
    slot.customObjects = PartList(std::string(VehicleTags::ToSaveString(tag)), entries, Tags::Body);
    return slot;
  }
};
