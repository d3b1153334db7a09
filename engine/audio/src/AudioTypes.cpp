/*
 * Registers the audio components and the loaders that turn resource paths into clips, mixers,
 * mixer groups and snapshots. The loaders log their problems and return null on failure. Group and
 * snapshot loaders first load the whole mixer through Resources and then look up the part by name,
 * so they depend on the mixer loader being registered as well.
 */
#include "engine/audio/AudioTypes.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Without a slash, find_last_of returns npos, and adding 1 wraps it to 0, so the whole path is
// kept. \"Mixers/Main\" gives \"Main\".
std::string LastPart(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::shared_ptr<Object> LoadClip(Resources& resources, const std::string& path) {
  const auto bytes = resources.LoadBytes(path);
  if (!bytes) {
    Log::Error("Audio clip not found: " + path);
    return nullptr;
  }
  auto result = AudioClip::Decode(std::as_bytes(std::span(*bytes)), path);
  if (!result.clip) {
    Log::Error(result.error);
    return nullptr;
  }
  result.clip->SetName(LastPart(path));
  return result.clip;
}

std::shared_ptr<Object> LoadMixer(Resources& resources, const std::string& path) {
  const auto json = resources.LoadJson(path);
  if (!json) {
    Log::Error("Audio mixer not found or not JSON: " + path);
    return nullptr;
  }
  // The full path serves as the name during parsing so that messages show which file they concern;
  // the short name is set once loading has succeeded.
  auto result = AudioMixer::FromJson(*json, path);
  // Logged before the failure test, so warnings appear even when the mixer is then rejected.
  for (const std::string& warning : result.warnings) {
    Log::Warning(warning);
  }
  if (!result.mixer) {
    Log::Error(result.error);
    return nullptr;
  }
  result.mixer->SetName(LastPart(path));
  return result.mixer;
}

// "Mixers/Main#Music": the mixer's resource path, then the name of one of its groups or snapshots.
template <class Part, class FindFn>
std::shared_ptr<Object> LoadMixerPart(Resources& resources, const std::string& path, const char* kind, FindFn find) {
  // Splits at the first '#', so a group or snapshot name may itself contain that character.
  const auto hash = path.find('#');
  if (hash == std::string::npos) {
    Log::Error("Audio mixer " + std::string(kind) + " \"" + path + "\" must be given as Mixer#Name");
    return nullptr;
  }
  auto mixer = resources.Load<AudioMixer>(path.substr(0, hash));
  if (!mixer) {
    // Adds no message of its own, as LoadMixer logs the reason when it fails.
    return nullptr;
  }
  std::shared_ptr<Part> part = find(*mixer, path.substr(hash + 1));
  if (!part) {
    Log::Error("Audio mixer \"" + path.substr(0, hash) + "\" has no " + kind + " \"" + path.substr(hash + 1) + "\"");
    return nullptr;
  }
  return part;
}

}  // namespace

void RegisterAudioTypes() {
  TypeRegistry::AddComponent<AudioSource>("AudioSource");
  TypeRegistry::AddComponent<AudioListener>("AudioListener");
  Resources::RegisterLoader<AudioClip>(LoadClip);
  Resources::RegisterLoader<AudioMixer>(LoadMixer);
  // Both part loaders share LoadMixerPart and differ in the type, the word used in messages and
  // the lookup function.
  Resources::RegisterLoader<AudioMixerGroup>([](Resources& resources, const std::string& path) {
    return LoadMixerPart<AudioMixerGroup>(resources, path, "group",
                                          [](AudioMixer& m, const std::string& name) { return m.FindGroup(name); });
  });
  Resources::RegisterLoader<AudioMixerSnapshot>([](Resources& resources, const std::string& path) {
    return LoadMixerPart<AudioMixerSnapshot>(
        resources, path, "snapshot", [](AudioMixer& m, const std::string& name) { return m.FindSnapshot(name); });
  });
}

}  // namespace engine
