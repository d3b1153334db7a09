#pragma once
// The player's money on screen: the shown value runs towards the stored money at 100,000 a second
// (a small change lands at once), the text swells when money arrives, and the money icon can
// flash a colour five times in two seconds (red for too little money, green after a purchase).

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "settings/ComponentSingleton.h"

namespace GameUI {

class MoneyGUI : public GameSettings::ComponentSingleton<MoneyGUI> {
 public:
  /// How fast the shown value runs, in money per second.
  static constexpr float kCountSpeed = 100000.0f;
  /// Length of a flash in seconds, and of one pulse.
  static constexpr float kFlashSeconds = 2.0f;
  static constexpr float kPulseSeconds = 0.4f;

  engine::Ref<engine::Text> moneyText;
  engine::Ref<engine::Image> moneyImage;
  bool showEffectWhenAdding = false;
  engine::Color signalColor = engine::Color::white();
  /// Seconds since the flash started; kFlashSeconds and more means no flash.
  float signalTime = 10.0f;
  int currentMoney = 0;
  int targetMoney = 0;
  float currentScale = 1.0f;

  /// Starts a flash of `color` on this display.
  void _MoneySignal(const engine::Color& color);
  /// Starts a flash on the game's money display, when there is one.
  static void MoneySignal(const engine::Color& color);

  void Deserialize(const engine::FieldReader& reader) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateFlash(float dt);
};

}  // namespace GameUI
