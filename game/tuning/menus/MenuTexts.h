#pragma once
// The localised texts the tuning menus show: a key's text in the current language, or the key
// itself when the document has none, so a missing text reads as its key instead of a blank.

#include <string>
#include <string_view>

#include "common/VehicleTags.h"

namespace UI::Menus {

class MenuTexts {
 public:
  static std::string Get(std::string_view key);
  /// The localised name of a part or panel slot (its save string is the key).
  static std::string TagName(VehicleTags::Tags tag);
};

}  // namespace UI::Menus
