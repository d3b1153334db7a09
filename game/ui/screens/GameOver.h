#pragma once
// The result screen of a race: when it first shows it settles the bet (a winner gets twice the
// stake back; the money never falls below one bet step) and shows the result, the stake, the race
// time and the top speed. Continue goes back to the main menu.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}

namespace UI::Screens {

class GameOver : public engine::Component {
 public:
  engine::Ref<engine::Text> winnerLoserText;
  engine::Ref<engine::Text> moneyText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> maxSpeedText;
  /// Bound to Continue when set.
  engine::Ref<engine::Button> continueButton;

  /// The money after the race: `money` plus twice `bet` for a winner, at least `floor`.
  static int Payout(int money, int bet, bool winner, int floor);

  void Awake() override;
  /// Settles the race once, on the first activation.
  void Start() override;
  /// Bound to the screen's button: back to the main menu.
  void Continue();
  void Deserialize(const engine::FieldReader& reader) override;
};

}  // namespace UI::Screens
