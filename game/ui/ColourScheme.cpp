/*
 * Loads the tag and colour pairs of a scheme in data order and finds a colour by exact tag; for a
 * repeated tag the earlier entry wins.
 */
#include "ui/ColourScheme.h"

#include "engine/core/FieldReader.h"

namespace GameUI {

void ColourScheme::Deserialize(const engine::FieldReader& reader) {
  reader.ForEach("colorGroups", [&](const engine::FieldReader& r, std::size_t) {
    ColorGroup& g = colorGroups.emplace_back();
    r.Read("graphicTag", g.graphicTag);
    r.Read("color", g.color);
  });
}

const ColourScheme::ColorGroup* ColourScheme::Find(const std::string& tag) const {
  for (const ColorGroup& g : colorGroups)
    if (g.graphicTag == tag) return &g;
  return nullptr;
}

}  // namespace GameUI
