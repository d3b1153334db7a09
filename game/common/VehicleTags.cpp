/*
 * Converts between tags and save strings through the one saveStrings table, in which a tag's
 * number is its index.
 */
#include "common/VehicleTags.h"

#include <stdexcept>

std::string_view VehicleTags::ToSaveString(Tags tag) {
  const auto index = static_cast<std::int32_t>(tag);
  // The signed index also catches Tags(-1), which ToEnumList returns for an unknown string.
  if (index < 0 || index >= count) throw std::out_of_range("Index was outside the bounds of the array.");
  return saveStrings[static_cast<std::size_t>(index)];
}

std::span<const engine::EnumName<VehicleTags::Tags>> VehicleTags::Names() {
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const auto names = [] {
    std::array<engine::EnumName<Tags>, saveStrings.size()> table{};
    for (int i = 0; i < count; ++i) table[std::size_t(i)] = {saveStrings[std::size_t(i)], static_cast<Tags>(i)};
    return table;
  }();
  return names;
}

VehicleTags::Tags VehicleTags::ToEnumList(std::string_view saveTag) {
  for (int i = 0; i < count; ++i)
    if (saveStrings[static_cast<std::size_t>(i)] == saveTag) return static_cast<Tags>(i);
  return static_cast<Tags>(-1);
}
