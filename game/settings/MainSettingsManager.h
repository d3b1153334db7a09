#pragma once
// The designer-made game settings, one asset at "Game Settings/MainSettingsManager". Read through
// GameSettings::MainSettings, not directly.

#include <memory>
#include <vector>

#include "settings/MainSettings.h"
#include "settings/SettingsAssetSingleton.h"

namespace GameSettingsInternal {

class MainSettingsManager : public GameSettings::SettingsAssetSingleton<MainSettingsManager> {
 public:
  static constexpr const char* kTypeName = "MainSettingsManager";

  /// Designer value; nothing reads it.
  float delayBetweenInterstitialAds = 120.0f;
  /// Money of a player who has none stored yet.
  int startMoney = 700;
  /// The user-interface colour schemes, as loaded assets; the colour scheme manager casts them
  /// to its own type.
  std::vector<std::shared_ptr<engine::Asset>> colourSchemes;
  std::shared_ptr<engine::Asset> defaultColourScheme;
  /// Every car in menu order; the index is the car's number.
  std::vector<GameSettings::MainSettings::Car> cars;
  /// Every map in menu order.
  std::vector<GameSettings::MainSettings::Map> maps;
  GameSettings::MainSettings::Gameplay gameplay;

  void Deserialize(const engine::FieldReader& reader) override;
};

}  // namespace GameSettingsInternal
