#pragma once
// The options screen: a music and a sounds volume slider (never below minVolume), the choice of
// the three languages and a button that quits the game. Changing the language reloads the
// screen that carries the options, directly, so every text is drawn again in the new language;
// the options open again after that reload.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace GameUI {

class OptionsMenu : public engine::Component {
 public:
  static constexpr float kDefaultMinVolume = 0.2f;

  engine::Ref<engine::Slider> musicVolumeSlider;
  engine::Ref<engine::Slider> soundsVolumeSlider;
  float minVolume = kDefaultMinVolume;
  /// The panel Open shows and Close hides (scene data; may be this object's child).
  engine::Ref<engine::GameObject> menuRoot;
  /// Wired on waking, each optional.
  engine::Ref<engine::Button> openButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> quitButton;
  /// By language index (0 english, 1 portuguese, 2 spanish).
  std::vector<engine::Ref<engine::Button>> languageButtons;
  /// By language index: shown for the current language only.
  std::vector<engine::Ref<engine::GameObject>> languageMarks;

  /// Bound to the sliders: applies and stores the volume through the sound manager.
  void SetMusicVolume(float value);
  void SetSoundVolume(float value);
  /// `l` is a language index; any other value is logged and changes nothing.
  void SetLanguage(int l);
  /// Ends the application at the end of this frame.
  void QuitGame();
  void Open();
  void Close();

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowLanguageMarks();
  /// Set just before the reload of a language change, so the new screen opens the options.
  static inline bool s_reopen = false;
};

}  // namespace GameUI
