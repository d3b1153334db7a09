#pragma once
// A rewarded advert of our local provider: shown as a LocalAdScreen, it pays the settings'
// reward when its countdown ends. With the OnShow failure set, showing it fails instead (the
// failure is raised on the next frame, as a real package would answer).

#include <memory>
#include <utility>

#include "engine/ads/LocalAdsSettings.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Object.h"

namespace engine {

class LocalAdScreen;

class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  explicit LocalRewardedAd(LocalAdsSettings settings) : m_settings(std::move(settings)) {}

  bool CanShowAd() const override { return !m_shown && !m_destroyed; }
  void Show(RewardCallback onReward) override;
  void Destroy() override;
  /// Takes the texts and pictures of `look` (the language may have changed since the load); the
  /// timing, the reward and the failure stay as loaded.
  void SetLook(const LocalAdsSettings& look);

  /// The advert on screen, or null.
  LocalAdScreen* screen() const { return m_screen.get(); }

 private:
  LocalAdsSettings m_settings;
  bool m_shown = false;
  bool m_destroyed = false;
  Ref<LocalAdScreen> m_screen;
};

}  // namespace engine
