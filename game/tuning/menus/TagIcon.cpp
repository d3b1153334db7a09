/*
 * Reads lists of slot tags with their sprites from data and looks them up by tag. The search is
 * linear and stops at the first match, so an earlier entry hides a later one with the same tag.
 */
#include "tuning/menus/TagIcon.h"

#include "engine/core/FieldReader.h"
#include "engine/render/Sprite.h"

namespace UI::Menus {

const TagIcon* TagIcon::FindEntry(const std::vector<TagIcon>& icons, VehicleTags::Tags tag) {
  for (const auto& icon : icons)
    if (icon.tag == tag) return &icon;
  return nullptr;
}

std::shared_ptr<engine::Sprite> TagIcon::Find(const std::vector<TagIcon>& icons, VehicleTags::Tags tag) {
  const TagIcon* icon = FindEntry(icons, tag);
  return icon ? icon->sprite : nullptr;
}

void TagIcon::ReadAll(const engine::FieldReader& reader, std::string_view key, std::vector<TagIcon>& out) {
  reader.ForEach(key, [&](const engine::FieldReader& e, std::size_t) {
    TagIcon icon;
    e.ReadEnum("tag", icon.tag, VehicleTags::Names());
    // The same key is read twice: once as the path text and once as the loaded sprite.
    e.Read("sprite", icon.spritePath);
    e.ReadAsset("sprite", icon.sprite);
    out.push_back(std::move(icon));
  });
}

}  // namespace UI::Menus
