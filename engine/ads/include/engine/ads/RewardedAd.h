#pragma once
// One loaded rewarded advert. It is shown at most once; whoever loaded it destroys it once it
// closed or failed. Every callback and event is raised on the game's main thread.

#include <functional>

#include "engine/ads/AdReward.h"
#include "engine/core/Event.h"

namespace engine {

class RewardedAd {
 public:
  using RewardCallback = std::function<void(const AdReward& reward)>;

  virtual ~RewardedAd() = default;

  /// True while the advert is loaded, not yet shown and not destroyed.
  virtual bool CanShowAd() const = 0;
  /// Shows the advert full screen; `onReward` runs once the player has earned the reward. A
  /// showing that fails raises onAdFullScreenContentFailed instead.
  virtual void Show(RewardCallback onReward) = 0;
  /// Closes it if it is on screen and frees it; it can no longer be shown.
  virtual void Destroy() = 0;

  /// The player closed the advert (after or without earning the reward).
  Event<EventArgs> onAdFullScreenContentClosed;
  /// The advert could not be shown.
  Event<AdError> onAdFullScreenContentFailed;
};

}  // namespace engine
