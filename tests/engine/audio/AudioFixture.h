#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/setup/EngineSetup.h"

namespace audio_test {

/// An engine with the audio system on a null backend of a few voices, and helpers to make sources and
/// find the voice that plays a given clip.
class AudioFixture : public ::testing::Test {
 protected:
  static constexpr std::size_t kVoices = 8;

  AudioFixture() {
    auto backend = std::make_unique<engine::NullAudioBackend>(kVoices);
    device = backend.get();
    engine::EngineSetup setup;
    setup.audioBackend = std::move(backend);
    engine::SetUpEngine(engine, std::move(setup));
    audio = engine.FindService<engine::AudioSystem>();
  }

  engine::AudioSource* MakeSource(const std::string& name, std::shared_ptr<engine::AudioClip> clip) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    return source;
  }

  /// The voice playing or holding `clip`, or none; with several, the first in pool order.
  const engine::NullAudioBackend::Voice* VoiceOf(const std::shared_ptr<engine::AudioClip>& clip) const {
    for (engine::AudioVoiceId id = 1; id <= device->VoiceCount(); ++id) {
      const auto* v = device->Find(id);
      if (v->acquired && v->clip == clip) return v;
    }
    return nullptr;
  }

  std::size_t VoicesWith(const std::shared_ptr<engine::AudioClip>& clip) const {
    std::size_t n = 0;
    for (engine::AudioVoiceId id = 1; id <= device->VoiceCount(); ++id) {
      const auto* v = device->Find(id);
      n += v->acquired && v->clip == clip ? 1 : 0;
    }
    return n;
  }

  engine::Engine engine;
  engine::NullAudioBackend* device = nullptr;
  engine::AudioSystem* audio = nullptr;
  std::shared_ptr<engine::AudioClip> second = MakeClip("second", 1.0f);
  std::shared_ptr<engine::AudioClip> blip = MakeClip("blip", 0.25f);
};

}  // namespace audio_test
