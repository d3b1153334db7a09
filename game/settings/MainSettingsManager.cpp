/*
 * Fills the settings asset from its serialised fields, handing each car, map and the gameplay
 * block a reader of its own.
 */
#include "settings/MainSettingsManager.h"

#include "engine/core/FieldReader.h"

namespace GameSettingsInternal {

void MainSettingsManager::Deserialize(const engine::FieldReader& reader) {
  reader.Read("delayBetweenInterstitialAds", delayBetweenInterstitialAds);
  reader.Read("startMoney", startMoney);
  reader.ReadAssetArray("colourSchemes", colourSchemes);
  reader.ReadAsset("defaultColourScheme", defaultColourScheme);
  // Emptied first, so reading again replaces the cars instead of appending; file order decides
  // each car's index.
  cars.clear();
  reader.ForEach("cars", [&](const engine::FieldReader& r, std::size_t) { cars.emplace_back().Read(r); });
  maps.clear();
  reader.ForEach("maps", [&](const engine::FieldReader& r, std::size_t) { maps.emplace_back().Read(r); });
  gameplay.Read(reader.Child("gameplay"));
}

}  // namespace GameSettingsInternal
