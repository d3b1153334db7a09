#include "audio_ads/AudioAdsTypes.h"

#include "audio_ads/AudioMuter.h"
#include "audio_ads/GameSoundsManager.h"
#include "engine/core/TypeRegistry.h"

namespace GameAudio {

void RegisterAudioAdsTypes() {
  engine::TypeRegistry::AddComponent<GameSoundsManager>("GameSoundsManager");
  engine::TypeRegistry::AddComponent<AudioMuter>("AudioMuter");
}

}  // namespace GameAudio
