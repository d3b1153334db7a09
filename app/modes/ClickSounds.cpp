/*
 * Plays a numbered UI click through the current engine: it builds the resource path, loads the
 * clip and plays it from one named object, created when a lookup by name finds none. Without a
 * current engine the click is silently dropped.
 */
#include "modes/ClickSounds.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace app {
namespace {

constexpr const char* kSourceName = "UI click sound";

void PlayClick(int sound) {
  engine::Engine* current = engine::Engine::TryCurrent();
  if (!current) return;
  const std::string path = "Sounds/UI/button_click_" + std::to_string(sound);
  // Checking that the path exists first turns an unknown number into a warning instead of a load
  // of an absent clip.
  auto clip = current->resources().Exists(path) ? current->resources().Load<engine::AudioClip>(path) : nullptr;
  if (!clip) {
    engine::Log::Warning("no click sound " + std::to_string(sound) + " (" + path + ")");
    return;
  }
  engine::GameObject* go = engine::GameObject::Find(kSourceName);
  if (!go) {
    go = engine::GameObject::Create(kSourceName);
    go->AddComponent<engine::AudioSource>()->playOnAwake = false;
  }
  if (auto* source = go->GetComponent<engine::AudioSource>()) source->PlayOneShot(std::move(clip));
}

}  // namespace

engine::UiClickSound::Player ClickSoundPlayer() { return PlayClick; }

}  // namespace app
