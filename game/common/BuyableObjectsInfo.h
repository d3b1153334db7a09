#pragma once
// How a menu describes one item to the selection menu.

#include <cstdint>
#include <string>

struct BuyableObjectsInfo {
  /// Already localised.
  std::string name;
  /// Sprite resource path of the item's picture (a path until sprites are engine assets).
  std::string image;
  std::int32_t price = 0;
  /// Owned or free: it can be chosen without buying.
  bool released = false;
};
