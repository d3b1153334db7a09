#pragma once
// The static facade every subsystem reads: the designer-made settings asset (cars, maps,
// gameplay constants, colour schemes, start money), loaded on first use, and the player's state
// (money, selected car and map), cached after the first read and written through to the
// preference store at once.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Asset;
class FieldReader;
}  // namespace engine

namespace GameSettingsInternal {
class MainSettingsManager;
}

namespace GameSettings {

class MainSettings {
 public:
  class Car;

  /// One map of the map menu. The race always loads its one race scene, whatever the map.
  struct Map {
    std::string sceneName;
    /// Sprite resource path of the map's picture (a path until sprites are engine assets).
    std::string image;

    void Read(const engine::FieldReader& reader);
  };

  /// Race and gear-shift constants.
  struct Gameplay {
    /// Shift windows, each a fraction of the engine's maxRpm.
    struct GearShift {
      float goodStartPoint = 0.8f;
      /// Start of the nice window in first gear and in the top gear.
      float niceStartPoint0 = 0.9f;
      float niceStartPoint1 = 0.94f;
      float niceEndPoint = 0.95f;

      void Read(const engine::FieldReader& reader);
    };

    GearShift gearShift;
    /// The bet offered when none is stored.
    int startBet = 500;
    /// The largest single-player bet (three times this in multiplayer).
    int maxBet = 2000;
    /// The bet step, and the floor of the player's money.
    int betIncreaseStep = 100;

    void Read(const engine::FieldReader& reader);
  };

  // The asset's fields. Writes change the loaded asset in memory only. Each access throws
  // std::runtime_error when the settings asset is missing, since no setting can be read then.
  static const std::vector<std::shared_ptr<engine::Asset>>& colourSchemes();
  static std::shared_ptr<engine::Asset> defaultColourScheme();
  static void SetDefaultColourScheme(std::shared_ptr<engine::Asset> scheme);
  static std::vector<Car>& cars();
  static std::vector<Map>& maps();
  static float delayBetweenInterstitialAds();
  static void SetDelayBetweenInterstitialAds(float seconds);
  static Gameplay& gameplay();
  static int startMoney();
  static void SetStartMoney(int money);

  /// Index into cars(); read once from the store (0 when absent), written through. No range check.
  static int selectedCar();
  static void SetSelectedCar(int index);
  /// Index into maps(); as selectedCar.
  static int selectedMap();
  static void SetSelectedMap(int index);
  /// cars()[selectedCar()]. A stored index beyond the cars (an older install, a damaged store)
  /// is logged and the first car given; throws std::out_of_range when there is no car at all.
  static Car& GetSelectedCar();
  /// maps()[selectedMap()], with the same fallback.
  static Map& GetSelectedMap();

  /// The player's money: the stored value, or startMoney for a new player (nothing is written).
  static int money();
  /// Stores `value`, but never less than one bet step.
  static void SetMoney(int value);

  /// Forgets the cached player state, so the next reads go to the store (a new engine in tests).
  static void ResetCaches();

 private:
  static GameSettingsInternal::MainSettingsManager& instance();

  static inline int m_selectedCar = -1;
  static inline int m_selectedMap = -1;
  static inline int m_money = -1;
};

}  // namespace GameSettings

#include "settings/MainSettingsCar.h"
