/*
 * Runs the options dialog: volume sliders, language choice and quitting. Deserialize collects the
 * widgets, Awake wires the buttons, and Start fills the sliders and decides whether the menu is
 * open. Volume changes go to the sound manager, while a language change reloads the active scene,
 * with s_reopen carrying the open state across. Positions in the button and mark lists are
 * language numbers, matching the order of Language::kNames.
 */
#include "ui/OptionsMenu.h"

#include <iterator>
#include <string>

#include "audio_ads/GameSoundsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "settings/Language.h"

namespace GameUI {

namespace {

using Types = GameAudio::GameSoundsManager::AudioTypes;

// Without a sound manager the change is dropped with a warning, so the slider may move without
// effect.
void ApplyVolume(Types type, float value) {
  if (auto* manager = GameAudio::GameSoundsManager::instance())
    manager->SetVolume(type, value);
  else
    engine::Log::Warning("OptionsMenu: no sound manager is running; the volume is not kept.");
}

}  // namespace

void OptionsMenu::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("musicVolumeSlider", musicVolumeSlider);
  reader.ReadComponent("soundsVolumeSlider", soundsVolumeSlider);
  reader.Read("minVolume", minVolume);
  // Written as a negated range so that NaN, which fails both comparisons, is replaced as well.
  if (!(minVolume >= 0.0f && minVolume <= 1.0f)) {
    reader.Warn("minVolume", "must be between 0 and 1; 0.2 is used");
    minVolume = kDefaultMinVolume;
  }
  reader.ReadObject("menuRoot", menuRoot);
  reader.ReadComponent("openButton", openButton);
  reader.ReadComponent("closeButton", closeButton);
  reader.ReadComponent("quitButton", quitButton);
  reader.ForEach("languageButtons", [&](const engine::FieldReader& r, std::size_t) {
    engine::GameObject* go = r.node().is_string() ? r.ResolveObject(r.node().get<std::string>()) : nullptr;
    // An entry that cannot be resolved is still added as null; skipping it would shift later
    // buttons onto the wrong language.
    engine::Ref<engine::Button>& button = languageButtons.emplace_back(go ? go->GetComponent<engine::Button>() : nullptr);
    if (!button) r.Warn("", "not the path of a button");
  });
  reader.ForEach("languageMarks", [&](const engine::FieldReader& r, std::size_t) {
    engine::GameObject* go = r.node().is_string() ? r.ResolveObject(r.node().get<std::string>()) : nullptr;
    // Null marks keep their place for the same reason.
    languageMarks.emplace_back(go);
    if (!go) r.Warn("", "not the path of an object");
  });
}

void OptionsMenu::Awake() {
  const engine::Ref<OptionsMenu> self(this);
  // Missing buttons are skipped, which makes each one optional. The click tests self first, since
  // a button may outlive this menu.
  auto bind = [&](engine::Button* button, auto action) {
    if (button) button->onClick.AddListener([self, action] { if (self) action(*self); });
  };
  bind(openButton.get(), [](OptionsMenu& m) { m.Open(); });
  bind(closeButton.get(), [](OptionsMenu& m) { m.Close(); });
  bind(quitButton.get(), [](OptionsMenu& m) { m.QuitGame(); });
  // l is captured by value, so each button keeps its own number.
  for (std::size_t l = 0; l < languageButtons.size(); ++l)
    bind(languageButtons[l].get(), [l](OptionsMenu& m) { m.SetLanguage(static_cast<int>(l)); });
}

void OptionsMenu::Start() {
  // After every Awake, so the sound manager has read the stored volumes.
  using GameAudio::GameSoundsManager;
  const engine::Ref<OptionsMenu> self(this);
  // The listener is added last, so setting the minimum and the starting value is not reported back
  // as a change by the player.
  if (musicVolumeSlider) {
    musicVolumeSlider->SetMinValue(minVolume);
    musicVolumeSlider->SetValueWithoutNotify(GameSoundsManager::musicsVolume);
    musicVolumeSlider->onValueChanged.AddListener([self](float v) { if (self) self->SetMusicVolume(v); });
  }
  if (soundsVolumeSlider) {
    soundsVolumeSlider->SetMinValue(minVolume);
    soundsVolumeSlider->SetValueWithoutNotify(GameSoundsManager::soundsVolume);
    soundsVolumeSlider->onValueChanged.AddListener([self](float v) { if (self) self->SetSoundVolume(v); });
  }
  ShowLanguageMarks();
  if (menuRoot) menuRoot->SetActive(s_reopen);
  // Cleared once used, so a later ordinary scene load starts with the menu closed.
  s_reopen = false;
}

void OptionsMenu::SetMusicVolume(float value) { ApplyVolume(Types::Music, value); }

void OptionsMenu::SetSoundVolume(float value) { ApplyVolume(Types::Sound, value); }

void OptionsMenu::SetLanguage(int l) {
  constexpr int kCount = static_cast<int>(std::size(GameSettings::Language::kNames));
  // Guards the kNames lookup below, since there may be more buttons than languages.
  if (l < 0 || l >= kCount) {
    engine::Log::Error("OptionsMenu: there is no language " + std::to_string(l) + ".");
    return;
  }
  // The language and the reopen flag must both be set before the load, because the reloaded
  // scene's menu reads them in Start.
  GameSettings::Language::SetLanguage(GameSettings::Language::kNames[l]);
  s_reopen = true;
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  scenes.LoadScene(scenes.activeSceneName());
}

void OptionsMenu::QuitGame() { engine::Engine::Current().RequestQuit(); }

void OptionsMenu::Open() {
  // Refreshed on opening, in case the language changed while the menu was closed.
  ShowLanguageMarks();
  if (menuRoot) menuRoot->SetActive(true);
}

void OptionsMenu::Close() {
  if (menuRoot) menuRoot->SetActive(false);
}

void OptionsMenu::ShowLanguageMarks() {
  const std::string& current = GameSettings::Language::currentLanguage();
  // Marks beyond the known languages are left as they are, and null entries are skipped.
  for (std::size_t l = 0; l < languageMarks.size(); ++l)
    if (languageMarks[l] && l < std::size(GameSettings::Language::kNames))
      languageMarks[l]->SetActive(current == GameSettings::Language::kNames[l]);
}

}  // namespace GameUI
