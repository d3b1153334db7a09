#pragma once
// A colour scheme of the UI (a settings asset): which colour each tag of UI graphic takes.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"

namespace GameUI {

class ColourScheme : public engine::Asset {
 public:
  struct ColorGroup {
    std::string graphicTag = "ui_button";
    engine::Color color = engine::Color::white();
  };

  std::vector<ColorGroup> colorGroups;

  /// The first group for `tag`, or nullptr.
  const ColorGroup* Find(const std::string& tag) const;

  void Deserialize(const engine::FieldReader& reader) override;
};

}  // namespace GameUI
