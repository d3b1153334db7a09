#pragma once
// Our own advertising package: no network, adverts of the game's own making. A load is answered
// after `loadSeconds` of real time with a LocalRewardedAd, or with an error when the settings
// ask it to fail on load.

#include <utility>

#include "engine/ads/AdsProvider.h"
#include "engine/ads/LocalAdsSettings.h"

namespace engine {

class LocalAdsProvider : public AdsProvider {
 public:
  explicit LocalAdsProvider(LocalAdsSettings settings = {}) : m_settings(std::move(settings)) {}

  /// Ready at once.
  void Initialize(std::function<void()> onDone) override;
  /// Needs a current engine (the delay runs on a scene object of its own).
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) override;

  const LocalAdsSettings& settings() const { return m_settings; }
  /// Applies to the loads started afterwards.
  void SetSettings(LocalAdsSettings settings) { m_settings = std::move(settings); }

 private:
  LocalAdsSettings m_settings;
};

}  // namespace engine
