/*
 * Passes a mute or unmute request to the mixer snapshot that scene data gives for it; the two
 * directions are looked up separately, so either may be set without the other.
 */
#include "audio_ads/AudioMuter.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"

namespace GameAudio {

void AudioMuter::Deserialize(const engine::FieldReader& reader) {
  reader.ReadAsset("_audioMixer", _audioMixer);
  reader.ReadAsset("_muteSnapshot", _muteSnapshot);
  reader.ReadAsset("_unmuteSnapshot", _unmuteSnapshot);
}

void AudioMuter::MuteAudio(bool mute) {
  const auto& snapshot = mute ? _muteSnapshot : _unmuteSnapshot;
  if (!snapshot) {
    engine::Log::Warning(std::string("AudioMuter: no ") + (mute ? "mute" : "unmute") + " snapshot set.");
    return;
  }
  snapshot->TransitionTo(kTransitionSeconds);
}

}  // namespace GameAudio
