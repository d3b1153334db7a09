#include "settings/Compensation01Checker.h"

#include "settings/MainSettings.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"

namespace GameSettings {

void Compensation01Checker::Start() {
  namespace keys = PreferenceKeys;
  // Only a player who had played before ("first_time_playing" exists) is owed anything.
  if (PlayerPrefs::HasKey(keys::kFirstTimePlaying) && !PlayerPrefs::HasKey(keys::kCompensatedV01)) {
    for (MainSettings::Car& car : MainSettings::cars())
      if (car.released()) MainSettings::SetMoney(MainSettings::money() + kMoneyPerReleasedCar);
  }
  PlayerPrefs::SetInt(keys::kCompensatedV01, 1);
}

}  // namespace GameSettings
