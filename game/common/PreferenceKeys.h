#pragma once
// Every key the game keeps in the preference store. Keys built from data (a car's released flag,
// a buyable item's released flag, a timed message's tag, a tutorial's identifier) are made by
// the functions below or by their owners; the texts never change, or players lose their state.

#include <string>
#include <string_view>

namespace GameSettings::PreferenceKeys {

/// int: the player's money; absent reads as the settings' start money.
inline constexpr std::string_view kMoney = "money";
/// int: index into the cars; absent reads 0.
inline constexpr std::string_view kSelectedCar = "selected_car";
/// int: index into the maps; absent reads 0.
inline constexpr std::string_view kSelectedMap = "selected_map";
/// int 1: written once a language was chosen on the first start.
inline constexpr std::string_view kFirstTimePlaying = "first_time_playing";
/// int 1: the one-off money compensation has run.
inline constexpr std::string_view kCompensatedV01 = "compensated_v01";
/// string: the chosen language's name; absent means the system language decides.
inline constexpr std::string_view kLanguage = "language";
/// float, absent reads 1.
inline constexpr std::string_view kMusicsVolume = "musics_volume";
inline constexpr std::string_view kSoundsVolume = "sounds_volume";
/// int: the last bet against the computer and in multiplayer; absent reads the start bet.
inline constexpr std::string_view kBetValue = "bet_value";
inline constexpr std::string_view kBetMultiplayerValue = "bet_multiplayer_value";
/// int 0 or 1: written by the visibility fix switch; nothing reads it.
inline constexpr std::string_view kInvisibleCarsBugfixEnabled = "invisible_cars_bugfix_enabled";
/// int: index into the colour schemes.
inline constexpr std::string_view kCurrentColourScheme = "current_colour_scheme";

/// int 0 or 1: a car's released flag, the car's tag followed by "_released".
inline std::string CarReleased(std::string_view carTag) { return std::string(carTag) + "_released"; }

/// int 0 or 1: a buyable item's released flag, "{collection id}_{item id or index}".
inline std::string BuyableReleased(std::string_view collectionId, std::string_view itemId) {
  return std::string(collectionId) + "_" + std::string(itemId);
}

}  // namespace GameSettings::PreferenceKeys
