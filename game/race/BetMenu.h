#pragma once
// The bet screen, opened by the race manager once both cars stand at the start line: the stake
// moves in bet steps between one step and the most the player may bet now, and Continue hands it
// to the race manager. The last bet is remembered for the next race.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GameplayManager;

class BetMenu : public engine::Component {
 public:
  engine::Ref<engine::Text> betText;
  engine::Ref<engine::GameObject> gameplayUI;
  /// The race scene's manager when not set.
  engine::Ref<GameplayManager> gameplayManager;
  engine::Ref<engine::Button> leftButton;
  engine::Ref<engine::Button> rightButton;
  /// Bound to Continue and Cancel when set.
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Button> cancelButton;
  int maxBet = 0;
  std::string betTag;
  int bet = 0;

  static constexpr const char* kBetTag = "bet_value";
  static constexpr const char* kMultiplayerBetTag = "bet_multiplayer_value";

  void IncreaseBet();
  void DecreaseBet();
  /// Remembers the bet, hides the screen and hands the bet to the race manager.
  void Continue();
  /// Back to the main menu; no money has been taken yet.
  void Cancel();
  void UpdateUI();

  void Awake() override;
  /// The limits and the opening bet, on the first activation.
  void Start() override;
  void Deserialize(const engine::FieldReader& reader) override;
};
