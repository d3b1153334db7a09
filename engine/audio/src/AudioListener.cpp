/*
 * Forwards volume, pause and listener registration to the current AudioSystem. Without one, volume
 * reads 1, pause reads false and the setters drop their value.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
  const AudioSystem* system = AudioSystem::Find();
  return system != nullptr ? system->volume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* system = AudioSystem::Find()) {
    system->SetVolume(volume);
  }
}

bool AudioListener::pause() {
  const AudioSystem* system = AudioSystem::Find();
  return system != nullptr && system->paused();
}

void AudioListener::SetPause(bool paused) {
  if (AudioSystem* system = AudioSystem::Find()) {
    system->SetPaused(paused);
  }
}

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::Find()) {
    system->AddListener(*this);
  }
}

void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::Find()) {
    system->RemoveListener(*this);
  }
}

// The system keeps raw pointers, so a destroyed listener must leave its list; RemoveListener may
// thus run twice for one listener.
void AudioListener::OnDestroy() { OnDisable(); }

}  // namespace engine
