/*
 * Shows a rewarded ad on a local screen and reports back through the reward callback and the
 * closed or failed event. The event callbacks hold the ad weakly and check m_destroyed, so they
 * neither keep it alive nor raise events after Destroy.
 */
#include "engine/ads/LocalRewardedAd.h"

#include <utility>

#include "engine/ads/LocalAdScreen.h"
#include "engine/ads/LocalAdsHost.h"

namespace engine {

void LocalRewardedAd::Show(RewardCallback onReward) {
  if (!CanShowAd()) return;
  m_shown = true;
  const std::weak_ptr<LocalRewardedAd> weak = weak_from_this();
  if (m_settings.failure == LocalAdsSettings::Failure::OnShow) {
    LocalAdsHost::Get().After(0.0f, [weak] {
      if (auto self = weak.lock(); self && !self->m_destroyed)
        self->onAdFullScreenContentFailed.Invoke(nullptr, AdError{"the local advert was set to fail on show"});
    });
    return;
  }
  const AdReward reward{m_settings.rewardType, m_settings.rewardAmount};
  m_screen = LocalAdScreen::Open(
      m_settings, [onReward = std::move(onReward), reward] { if (onReward) onReward(reward); },
      [weak] {
        if (auto self = weak.lock(); self && !self->m_destroyed) self->onAdFullScreenContentClosed.Invoke(nullptr, {});
      });
}

void LocalRewardedAd::SetLook(const LocalAdsSettings& look) {
  // Takes the new look but puts back this ad's own timings, reward and failure mode.
  LocalAdsSettings s = look;
  s.loadSeconds = m_settings.loadSeconds;
  s.watchSeconds = m_settings.watchSeconds;
  s.rewardType = m_settings.rewardType;
  s.rewardAmount = m_settings.rewardAmount;
  s.failure = m_settings.failure;
  m_settings = std::move(s);
}

void LocalRewardedAd::Destroy() {
  // Set before Dismiss, so a close callback run from there already finds the ad destroyed and
  // raises no event.
  m_destroyed = true;
  if (LocalAdScreen* screen = m_screen.get(); screen && !screen->destroyPending()) screen->Dismiss();
  m_screen = nullptr;
}

}  // namespace engine
