/*
 * Loads tagged audio sources from scene data, gives them the volumes kept in the preference store,
 * and plays, stops or pauses them. Awake expects the list to be filled already; it lets one
 * manager survive scene changes and applies the stored volumes. SetVolume later changes the
 * sources, the shared volume, the mixer and the store together.
 */
#include "audio_ads/GameSoundsManager.h"

#include "engine/audio/Decibels.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"

namespace GameAudio {

namespace {

// A key that was never stored means full volume, so a first run is audible.
float StoredVolume(std::string_view key) {
  return GameSettings::PlayerPrefs::HasKey(key) ? GameSettings::PlayerPrefs::GetFloat(key) : 1.0f;
}

}  // namespace

void GameSoundsManager::Deserialize(const engine::FieldReader& reader) {
  reader.ForEach("sounds", [&](const engine::FieldReader& r, std::size_t) {
    // The reference holds until the next entry is appended, since growing the vector may move the
    // settings.
    SoundSetting& s = sounds.emplace_back();
    r.Read("tag", s.tag);
    r.ReadEnum("type", s.type, kAudioTypeNames);
    r.ReadComponent("sound", s.sound);
  });
  reader.ReadAsset("audioMixer", audioMixer);
  reader.Read("effectsVolumeParameter", effectsVolumeParameter);
}

void GameSoundsManager::Awake() {
  // A copy returns here, before it could be made persistent or load the shared volumes again.
  if (instance() != this) {
    // Silenced at once (its music may have started on waking), gone at the frame's end.
    gameObject().SetActive(false);
    engine::Object::Destroy(&gameObject());
    return;
  }
  // The root is what is kept, so everything else under it survives scene changes too.
  engine::Engine::Current().scenes().DontDestroyOnLoad(transform().root().gameObject());
  musicsVolume = StoredVolume(GameSettings::PreferenceKeys::kMusicsVolume);
  soundsVolume = StoredVolume(GameSettings::PreferenceKeys::kSoundsVolume);
  for (SoundSetting& s : sounds)
    if (s.sound) s.sound->volume = VolumeOf(s.type);
  ApplyEffectsVolume();
}

void GameSoundsManager::ApplyEffectsVolume() {
  // The mixer takes decibels while soundsVolume is linear, hence the conversion. Without a mixer
  // nothing is set or logged.
  if (audioMixer && !audioMixer->SetFloat(effectsVolumeParameter, engine::LinearToDecibels(soundsVolume)))
    engine::Log::Warning("GameSoundsManager: the mixer has no parameter \"" + effectsVolumeParameter +
                         "\"; the cars' sounds keep their volume.");
}

float GameSoundsManager::VolumeOf(AudioTypes type) const {
  return type == AudioTypes::Music ? musicsVolume : soundsVolume;
}

GameSoundsManager::SoundSetting* GameSoundsManager::GetSound(const std::string& tag) {
  for (SoundSetting& s : sounds)
    if (s.tag == tag) return &s;
  engine::Log::Error("The tag \"" + tag + "\" do not exist.");
  return nullptr;
}

void GameSoundsManager::PlaySound(const std::string& tag) {
  SoundSetting* s = GetSound(tag);
  // An unknown tag was already logged by GetSound; a setting whose source is gone is skipped
  // silently.
  if (s && s->sound) s->sound->PlayOneShot(s->sound->clip);
}

void GameSoundsManager::StopSound(const std::string& tag) {
  SoundSetting* s = GetSound(tag);
  if (s && s->sound) s->sound->Stop();
}

void GameSoundsManager::PauseSounds() {
  for (SoundSetting& s : sounds)
    if (s.sound) s.sound->Pause();
}

void GameSoundsManager::ResumeSounds() {
  for (SoundSetting& s : sounds)
    if (s.sound) s.sound->UnPause();
}

void GameSoundsManager::SetVolume(AudioTypes type, float volume) {
  for (SoundSetting& s : sounds)
    if (s.type == type && s.sound) s.sound->volume = volume;
  const bool music = type == AudioTypes::Music;
  (music ? musicsVolume : soundsVolume) = volume;
  // Runs after the assignment above, because ApplyEffectsVolume reads soundsVolume and not the
  // argument. Music leaves the mixer parameter alone.
  if (!music) ApplyEffectsVolume();
  GameSettings::PlayerPrefs::SetFloat(
      music ? GameSettings::PreferenceKeys::kMusicsVolume : GameSettings::PreferenceKeys::kSoundsVolume, volume);
}

void GameSoundsManager::Play(const std::string& tag) {
  if (GameSoundsManager* manager = instance()) manager->PlaySound(tag);
}

}  // namespace GameAudio
