/*
 * Builds the car menu's items from the settings and stores the answer. Items goes through the cars
 * by index and takes both picture and figures from Portrait, which renders a car once and keeps
 * the result for later calls. Apply and the naming helpers are static and use no rendered
 * portraits.
 */
#include "ui/menus/CarChoice.h"

#include <cmath>

#include "common/PersonalBests.h"
#include "engine/core/NumberFormat.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "ui/DisplayFormats.h"
#include "ui/menus/MenuTexts.h"

namespace UI::Menus {

using GameSettings::MainSettings;

std::vector<BuyableObjectsInfo> CarChoice::Items() {
  std::vector<BuyableObjectsInfo> items;
  auto& cars = MainSettings::cars();
  for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
    BuyableObjectsInfo& item = items.emplace_back();
    item.name = NameOf(i);
    item.image = cars[i].defaultImage;
    item.picture = Portrait(i).picture;
    item.price = cars[i].price;
    item.released = cars[i].released();
    item.details = Details(i);
  }
  return items;
}

const CarPortrait::Result& CarChoice::Portrait(int index) {
  auto& cars = MainSettings::cars();
  // A changed number of cars drops the whole cache, since the slots are matched by index alone; a
  // reference returned earlier is then no longer valid.
  if (m_portraits.size() != cars.size()) m_portraits.assign(cars.size(), std::nullopt);
  auto& slot = m_portraits[static_cast<std::size_t>(index)];
  if (!slot) slot = CarPortrait::Render(cars[static_cast<std::size_t>(index)], m_width, m_height);
  return *slot;
}

std::string CarChoice::Details(int index) {
  const CarFigures& figures = Portrait(index).figures;
  const std::string& tag = MainSettings::cars()[static_cast<std::size_t>(index)].tag;
  // Rounded to whole numbers first, so 311.6 hp reads 312.
  return engine::NumberFormat::Format(std::round(figures.powerHp), "#,##0") + " hp | " +
         engine::NumberFormat::Format(std::round(figures.massKg), "#,##0") + " kg | " + Localised("best_time") + ": " +
         BestTimeText(tag, MainSettings::selectedMap());
}

void CarChoice::Apply(int index) {
  // Catches the -1 of a cancelled menu along with indices past the last car.
  if (index < 0 || index >= static_cast<int>(MainSettings::cars().size())) return;
  MainSettings::SetSelectedCar(index);
  MainSettings::cars()[static_cast<std::size_t>(index)].SetReleased(true);
}

std::string CarChoice::NameOf(int index) { return Localised("car") + " " + std::to_string(index + 1); }

std::string CarChoice::BestTimeText(const std::string& tag, int map) {
  const auto best = GameSettings::PersonalBests::Read(tag, map);
  return best ? GameUI::FormatTime(best->time) : "--";
}

}  // namespace UI::Menus
