/*
 * Polls the class-wide advert status each frame to keep a video on order and to match the button
 * object's visibility to it. Awake hides the object and wires its click to LoadVideoReward, which
 * checks the status again before showing anything.
 */
#include "audio_ads/VideoRewardButton.h"

#include "audio_ads/AdsManager.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace GameAudio {

void VideoRewardButton::Deserialize(const engine::FieldReader& reader) {
  reader.ReadObject("videoRewardButton", videoRewardButton);
}

void VideoRewardButton::Awake() {
  if (!videoRewardButton) {
    engine::Log::Warning("VideoRewardButton on \"" + gameObject().name() + "\": no videoRewardButton set.");
    return;
  }
  videoRewardButton->SetActive(false);  // nothing is loaded yet
  if (auto* button = videoRewardButton->GetComponent<engine::Button>()) {
    // The listener holds a Ref and not a bare this, so a click that comes after this component is
    // destroyed does nothing.
    const engine::Ref<VideoRewardButton> self(this);
    button->onClick.AddListener([self] {
      if (self) self->LoadVideoReward();
    });
  }
}

void VideoRewardButton::Update() {
  const std::string& status = AdsManager::videoRewardStatus();
  if (AdsManager::Singleton() && (status.empty() || status == AdsManager::kDone || status == AdsManager::kFailed))
    AdsManager::RequestVideoReward();
  if (videoRewardButton) videoRewardButton->SetActive(AdsManager::videoRewardStatus() == AdsManager::kLoaded);
}

void VideoRewardButton::LoadVideoReward() {
  if (AdsManager::videoRewardStatus() == AdsManager::kLoaded) AdsManager::ShowVideoReward();
}

}  // namespace GameAudio
