#pragma once
// The 32 object layers by name, shared by physics (collision matrix, ray masks) and rendering.

#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  /// Index of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  /// Name of a layer, or "" when unnamed.
  static const std::string& LayerToName(int layer);
  /// Gives a layer a name (the game defines its layers at start-up).
  static void Define(int layer, std::string name);
  /// Bit mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
