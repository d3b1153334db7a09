#pragma once
// The interface sounds and the music of the whole run: sources tagged by name, each a sound or a
// music, with one volume per type kept in the preference store. The sound volume also drives a
// parameter of the game's mixer, so the sounds it does not manage (the cars', the race's), played
// through the group that parameter drives, follow it too. The first manager created lives across
// scene changes; a copy carried by a later scene removes itself on creation.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "settings/ComponentSingleton.h"

namespace GameAudio {

class GameSoundsManager : public GameSettings::ComponentSingleton<GameSoundsManager> {
 public:
  enum class AudioTypes { Sound = 0, Music = 1 };
  /// The types by the names scene files use.
  static constexpr engine::EnumName<AudioTypes> kAudioTypeNames[] = {{"Sound", AudioTypes::Sound},
                                                                     {"Music", AudioTypes::Music}};

  struct SoundSetting {
    std::string tag;
    AudioTypes type = AudioTypes::Sound;
    /// The source that plays the clip; reads as none once destroyed.
    engine::Ref<engine::AudioSource> sound;
  };

  std::vector<SoundSetting> sounds;
  /// The game's mixer and its exposed parameter that the sound volume sets (in dB); optional.
  std::shared_ptr<engine::AudioMixer> audioMixer;
  std::string effectsVolumeParameter = "EffectsVolume";

  /// The current volumes, 0..1, equal to the stored ones for the whole run.
  static inline float musicsVolume = 1.0f;
  static inline float soundsVolume = 1.0f;

  /// The first setting with exactly this tag; nullptr (and an error line) when there is none.
  /// The pointer is valid until `sounds` changes.
  SoundSetting* GetSound(const std::string& tag);
  /// Plays the tag's clip once on its source; plays of one tag overlap.
  void PlaySound(const std::string& tag);
  void StopSound(const std::string& tag);
  /// Pause or resume every managed source still alive.
  void PauseSounds();
  void ResumeSounds();
  /// Applies `volume` to the sources of `type` (and, for sounds, to the mixer's effects
  /// parameter), makes it current and stores it.
  void SetVolume(AudioTypes type, float volume);

  /// The run's manager when one exists and is alive: PlaySound on it, else nothing.
  static void Play(const std::string& tag);

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;

 private:
  float VolumeOf(AudioTypes type) const;
  /// The mixer's effects parameter follows soundsVolume; a mixer without it is logged once.
  void ApplyEffectsVolume();
};

}  // namespace GameAudio
