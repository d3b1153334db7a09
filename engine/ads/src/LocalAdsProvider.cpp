/*
 * Plays the part of an ad network without one: Initialize completes inside the call, while a load
 * answers through LocalAdsHost with either an ad or an error, never both.
 */
#include "engine/ads/LocalAdsProvider.h"

#include <memory>
#include <utility>

#include "engine/ads/LocalAdsHost.h"
#include "engine/ads/LocalRewardedAd.h"
#include "engine/core/Log.h"

namespace engine {

void LocalAdsProvider::Initialize(std::function<void()> onDone) {
  if (onDone) onDone();
}

void LocalAdsProvider::LoadRewardedAd(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
  if (!onLoaded) return;
  if (adUnitId.empty()) Log::Warning("LocalAdsProvider: a rewarded advert was asked for without an ad unit id.");
  // The settings are copied into the callback, so a waiting load needs nothing from the provider.
  LocalAdsHost::Get().After(m_settings.loadSeconds, [settings = m_settings, onLoaded = std::move(onLoaded)] {
    if (settings.failure == LocalAdsSettings::Failure::OnLoad) {
      const AdError error{"the local advert was set to fail on load"};
      onLoaded(nullptr, &error);
      return;
    }
    onLoaded(std::make_shared<LocalRewardedAd>(settings), nullptr);
  });
}

}  // namespace engine
