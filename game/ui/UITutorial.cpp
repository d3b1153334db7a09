/*
 * Decides on waking whether the panel is due, opens it through a delayed call and undoes the
 * freeze when it closes. EnableMenu fills audios and CloseMenu reads it back, so the sources muted
 * on opening are the ones unmuted.
 */
#include "ui/UITutorial.h"

#include "common/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace GameUI {

void UITutorial::Deserialize(const engine::FieldReader& reader) {
  reader.Read("uniqueId", uniqueId);
  reader.ReadObject("menuRoot", menuRoot);
  reader.Read("freezeTime", freezeTime);
  reader.Read("delay", delay);
  reader.ReadComponent("closeButton", closeButton);
}

void UITutorial::Awake() {
  if (closeButton) {
    const engine::Ref<UITutorial> self(this);
    closeButton->onClick.AddListener([self] {
      if (self) self->CloseMenu();
    });
  }
  // With no multiplayerMode installed the game counts as single-player.
  const bool multiplayer = multiplayerMode && multiplayerMode();
  if (tutorialsAllowed && !multiplayer && !GameSettings::PlayerPrefs::HasKey(uniqueId))
    Invoke([this] { EnableMenu(); }, delay);
}

void UITutorial::EnableMenu() {
  if (menuRoot) menuRoot->SetActive(true);
  if (freezeTime) {
    engine::Time::SetTimeScale(0.0f);
    audios.clear();
    for (engine::AudioSource* source : engine::Engine::Current().FindObjectsOfType<engine::AudioSource>()) {
      source->mute = true;
      audios.emplace_back(source);
    }
  }
  // Stored on opening rather than closing, so a scene left with the panel open still counts as
  // seen; Awake checks only that the key exists.
  GameSettings::PlayerPrefs::SetInt(uniqueId, 1);
}

void UITutorial::CloseMenu() {
  if (freezeTime) {
    engine::Time::SetTimeScale(1.0f);
    for (auto& source : audios)
      if (source) source->mute = false;
  }
  if (menuRoot) menuRoot->SetActive(false);
}

}  // namespace GameUI
