#pragma once
// How a menu describes one item to the selection menu.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

struct BuyableObjectsInfo {
  /// Already localised.
  std::string name;
  /// Sprite resource path of the item's picture (a path until sprites are engine assets).
  std::string image;
  /// A picture made at run time (a car drawn in its own paint); shown instead of `image` when set.
  std::shared_ptr<engine::Sprite> picture;
  /// An optional small line under the picture (a car's key figures); empty for none.
  std::string details;
  std::int32_t price = 0;
  /// Owned or free: it can be chosen without buying.
  bool released = false;
};
