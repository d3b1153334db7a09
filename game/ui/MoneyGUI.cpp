/*
 * Polls the stored money each frame and animates the display towards it. Three effects run side by
 * side with their own state: the flash by signalTime, the swelling by currentScale and the
 * counting by currentMoney chasing targetMoney.
 */
#include "ui/MoneyGUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "audio_ads/GameSoundsManager.h"
#include "settings/MainSettings.h"
#include "ui/DisplayFormats.h"

namespace GameUI {

void MoneyGUI::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("moneyText", moneyText);
  reader.ReadComponent("moneyImage", moneyImage);
  reader.Read("showEffectWhenAdding", showEffectWhenAdding);
  reader.Read("signalColor", signalColor);
  reader.Read("signalTime", signalTime);
}

void MoneyGUI::Start() {
  // Both values start at the stored amount; otherwise the first Update would take the balance for
  // a change and play the sound.
  targetMoney = currentMoney = GameSettings::MainSettings::money();
  if (moneyText) moneyText->SetText(FormatMoney(currentMoney));
}

void MoneyGUI::UpdateFlash(float dt) {
  if (!moneyImage) return;
  if (signalTime < kFlashSeconds) {
    // A triangle wave 0 -> 1 -> 0 every pulse.
    const float half = kPulseSeconds / 2.0f;
    // s is the time within the current pulse. At signalTime 0.5 it is 0.1, so v is (0.2 - 0.1) /
    // 0.2 = 0.5, halfway to the signal colour.
    const float s = signalTime - kPulseSeconds * std::floor(signalTime / kPulseSeconds);
    const float v = std::clamp((half - std::fabs(std::clamp(s, 0.0f, kPulseSeconds) - half)) / half, 0.0f, 1.0f);
    const engine::Color w = engine::Color::white();
    moneyImage->color = engine::Color(w.r + (signalColor.r - w.r) * v, w.g + (signalColor.g - w.g) * v,
                                      w.b + (signalColor.b - w.b) * v, w.a + (signalColor.a - w.a) * v);
    signalTime += dt;
  } else {
    moneyImage->color = engine::Color::white();
  }
}

void MoneyGUI::Update() {
  const float dt = engine::Time::deltaTime();
  UpdateFlash(dt);
  const int money = GameSettings::MainSettings::money();
  if (money != targetMoney) {
    targetMoney = money;
    currentScale = 1.2f;
    GameAudio::GameSoundsManager::Play("coins_collect");
  }
  // Starting from 1.2 and losing one unit a second, the text is back to normal size after 0.2
  // seconds.
  if (showEffectWhenAdding && currentScale > 1.0f) {
    currentScale = std::max(1.0f, currentScale - dt);
    if (moneyText) moneyText->transform().SetLocalScale({currentScale, currentScale, currentScale});
  }
  if (currentMoney != targetMoney) {
    // targetMoney equals money by now, so the gap is not zero and the division below is defined.
    // Doubles keep the difference from overflowing an int.
    const double gap = std::abs(static_cast<double>(currentMoney) - money);
    // The share of the gap to cover this frame. From 0 to 50,000 with dt 0.02 it is 0.02 / 0.5 =
    // 0.04, so 2,000 is added. A gap of 500 gives 4, clamped to 1, and lands at once.
    const double step = std::clamp(dt / (gap / kCountSpeed), 0.0, 1.0);
    currentMoney = static_cast<int>(std::trunc(currentMoney + (static_cast<double>(money) - currentMoney) * step));
  }
  if (moneyText) moneyText->SetText(FormatMoney(currentMoney));
}

void MoneyGUI::_MoneySignal(const engine::Color& color) {
  signalColor = color;
  // Rewinding the clock starts the flash, and also restarts one that is still running.
  signalTime = 0.0f;
}

void MoneyGUI::MoneySignal(const engine::Color& color) {
  if (MoneyGUI* display = instance()) display->_MoneySignal(color);
}

}  // namespace GameUI
