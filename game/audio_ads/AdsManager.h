#pragma once
// The rewarded video of the whole run: at most one loaded advert, its state as a class-wide
// string, the player paid when an advert of the "money" type was watched, and the game muted from
// the moment the reward is earned until the advert closes. The first manager lives across scene
// changes; a copy arriving with a later scene removes itself on its first frame.
//
// The advertising package is the engine's AdsProvider service; when the run has none, the first
// manager installs our own local provider with `localAds`.

#include <memory>
#include <string>
#include <string_view>

#include "audio_ads/AudioMuter.h"
#include "engine/ads/AdReward.h"
#include "engine/ads/LocalAdsSettings.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AdsProvider;
class LocalAdsProvider;
}

namespace GameAudio {

class AdsManager : public engine::Component {
 public:
  /// The ad unit of each platform; this build runs the android one.
  struct IdPair {
    std::string android;
    std::string ios;
    const std::string& GetId() const { return android; }
  };

  /// The states of the rewarded video; none is the empty string.
  static constexpr std::string_view kLoading = "loading";
  static constexpr std::string_view kLoaded = "loaded";
  static constexpr std::string_view kFailed = "failed";
  static constexpr std::string_view kDone = "done";
  /// The only reward type that pays.
  static constexpr std::string_view kMoneyReward = "money";

  IdPair _videoRewardIds;
  engine::Ref<AudioMuter> _audioMuter;
  /// How our local provider behaves when the run has no advertising package of its own.
  engine::LocalAdsSettings localAds;

  /// The manager of this run, or null before the first one's first frame.
  static AdsManager* Singleton() { return s_singleton.get(); }
  static const std::string& videoRewardStatus() { return s_status; }

  /// Starts loading a rewarded video ("loading"); does nothing (logged) without a manager.
  static void RequestVideoReward();
  /// Shows the loaded video; false when none is loaded or it cannot be shown.
  static bool ShowVideoReward();
  static engine::AdRequest GetAdRequest() { return {}; }
  /// The loaded advert, or null.
  static engine::RewardedAd* videoReward() { return m_videoReward.get(); }

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::AdsProvider* Provider();
  static void OnLoaded(std::shared_ptr<engine::RewardedAd> ad, const engine::AdError* error);
  static void OnReward(const engine::AdReward& reward);
  /// Leaves the video through `status` ("done" or "failed"): unmutes and frees the advert.
  static void Finish(std::string_view status);
  static void Mute(bool mute);

  static inline engine::Ref<AdsManager> s_singleton;
  static inline std::string s_status;
  static inline std::shared_ptr<engine::RewardedAd> m_videoReward;
  /// The provider the first manager installed, whose settings follow the manager's; null when
  /// the run came with a package of its own.
  static inline std::shared_ptr<engine::LocalAdsProvider> s_localProvider;
};

}  // namespace GameAudio
