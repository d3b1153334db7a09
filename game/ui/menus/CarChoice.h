#pragma once
// The choice of the player's car, shared by the main menu and the car selection scene: one item
// per car of the settings, in menu order, drawn in its own paint with its key figures, and the
// handler that stores the choice.

#include <optional>
#include <string>
#include <vector>

#include "common/BuyableObjectsInfo.h"
#include "ui/menus/CarPortrait.h"

namespace UI::Menus {

class CarChoice {
 public:
  /// Pixel size of the cars' pictures.
  CarChoice(int pictureWidth, int pictureHeight) : m_width(pictureWidth), m_height(pictureHeight) {}

  /// One item per car: "Car N", its picture, price, released state and figures. Each car is
  /// drawn on its first request only; the records do not change while a menu is shown.
  std::vector<BuyableObjectsInfo> Items();
  /// The picture and figures of car `index` (drawn on first request); index must be a car's.
  const CarPortrait::Result& Portrait(int index);
  /// The figures line of car `index` on the selected map: "312 hp | 1,240 kg | Best: 12.34",
  /// the best being "--" before a first finished run there.
  std::string Details(int index);

  /// The selection menu's answer: unless -1 (cancelled), car `index` becomes the selected car and
  /// is marked released, so it stays available.
  static void Apply(int index);
  /// The localised name of car `index`: "Car 3" for the third.
  static std::string NameOf(int index);
  /// The stored best time of the car tagged `tag` on map `map`, as "00.00"; "--" when none.
  static std::string BestTimeText(const std::string& tag, int map);

 private:
  int m_width;
  int m_height;
  std::vector<std::optional<CarPortrait::Result>> m_portraits;
};

}  // namespace UI::Menus
