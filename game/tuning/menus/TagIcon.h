#pragma once
// An icon per slot tag, as the parts, colours and paint tabs list them in their data
// ([{"tag": "front_bumper", "sprite": "UI/Icons/parts/front_bumper"}, ...]).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/VehicleTags.h"

namespace engine {
class FieldReader;
class Sprite;
}  // namespace engine

namespace UI::Menus {

struct TagIcon {
  VehicleTags::Tags tag = VehicleTags::Tags::Body;
  std::shared_ptr<engine::Sprite> sprite;
  /// The sprite's resource path, for lists that name pictures by path.
  std::string spritePath;

  /// The first entry with `tag`; null when none has it.
  static const TagIcon* FindEntry(const std::vector<TagIcon>& icons, VehicleTags::Tags tag);
  /// The sprite of the first entry with `tag`; null when none has it.
  static std::shared_ptr<engine::Sprite> Find(const std::vector<TagIcon>& icons, VehicleTags::Tags tag);
  /// Appends the entries of the array `key`.
  static void ReadAll(const engine::FieldReader& reader, std::string_view key, std::vector<TagIcon>& out);
};

}  // namespace UI::Menus
