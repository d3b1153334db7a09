/*
 * Binds four component classes to the names by which scene files refer to them, so each string
 * here has to stay equal to the one in the data.
 */
#include "audio_ads/AudioAdsTypes.h"

#include "audio_ads/AdsManager.h"
#include "audio_ads/AudioMuter.h"
#include "audio_ads/GameSoundsManager.h"
#include "audio_ads/VideoRewardButton.h"
#include "engine/core/TypeRegistry.h"

namespace GameAudio {

void RegisterAudioAdsTypes() {
  engine::TypeRegistry::AddComponent<GameSoundsManager>("GameSoundsManager");
  engine::TypeRegistry::AddComponent<AudioMuter>("AudioMuter");
  engine::TypeRegistry::AddComponent<AdsManager>("AdsManager");
  engine::TypeRegistry::AddComponent<VideoRewardButton>("VideoRewardButton");
}

}  // namespace GameAudio
