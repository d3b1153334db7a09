#pragma once
// The advertising package as the game sees it: initialise once, then load rewarded adverts by ad
// unit id. The engine keeps the run's provider as a service (FindService<AdsProvider>).

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdReward.h"
#include "engine/ads/RewardedAd.h"

namespace engine {

class AdsProvider {
 public:
  /// Exactly one of the two is set: the advert, or the reason there is none.
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;

  virtual ~AdsProvider() = default;

  /// Prepares the package; `onDone` runs once it is ready (it may run at once).
  virtual void Initialize(std::function<void()> onDone) = 0;
  /// Starts loading a rewarded advert; `onLoaded` answers later, on the main thread, once.
  virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) = 0;
};

}  // namespace engine
