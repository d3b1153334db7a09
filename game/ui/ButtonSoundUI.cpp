/*
 * Plays a click sound whose tag is built from index at each click: index 3 plays "button_click_3".
 */
#include "ui/ButtonSoundUI.h"

#include "engine/core/FieldReader.h"
#include "audio_ads/GameSoundsManager.h"

namespace GameUI {

void ButtonSoundUI::Deserialize(const engine::FieldReader& reader) { reader.Read("index", index); }

void ButtonSoundUI::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  GameAudio::GameSoundsManager::Play(soundTag());
}

}  // namespace GameUI
