#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The ordered drawing layers, back to front. Renderers name their layer; the render system
/// resolves the name here every frame, so the table can be set from data at any time.
/// "Default" is always present.
class SortingLayers {
 public:
  /// Background, Default, Vehicle 0, Vehicle 1, Foreground, UI.
  SortingLayers();

  /// Replaces the order; "Default" is appended when missing, duplicates are dropped.
  void SetLayers(const std::vector<std::string>& backToFront);
  /// Appends a layer in front of all others; an existing name keeps its place.
  void Register(std::string_view name);
  /// Reads a JSON array of names, or an object with a "layers" array. False (logged, table
  /// unchanged) on bad text.
  [[nodiscard]] bool LoadFromJson(std::string_view json);

  /// Position back to front, or the position of "Default" for an unknown name.
  int GetLayerValueFromName(std::string_view name) const;
  bool Contains(std::string_view name) const;
  const std::vector<std::string>& layers() const { return m_layers; }

 private:
  std::vector<std::string> m_layers;
  int m_defaultIndex = 0;
};

}  // namespace engine
