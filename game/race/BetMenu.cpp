/*
 * Lets the player step a bet up or down between limits and passes the result to the race. Start
 * sets the cap and opening bet, the buttons wired in Awake change it, and each accepted change
 * refreshes the text and buttons. Continue stores the bet under the mode's own key, so single and
 * multiplayer bets are remembered apart.
 */
#include "race/BetMenu.h"

#include <algorithm>

#include "common/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "ui/SceneLoader.h"
#include "engine/core/FieldReader.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/GameplayManager.h"
#include "race/MultiplayerRace.h"
#include "settings/MainSettings.h"

using GameSettings::MainSettings;
using GameSettings::PlayerPrefs;

namespace {
// A multiplayer race allows this many times the single-player limit.
constexpr int kMultiplayerLimitFactor = 3;
}  // namespace

void BetMenu::Awake() {
  if (leftButton) leftButton->onClick.AddListener([this] { DecreaseBet(); });
  if (rightButton) rightButton->onClick.AddListener([this] { IncreaseBet(); });
  if (continueButton) continueButton->onClick.AddListener([this] { Continue(); });
  if (cancelButton) cancelButton->onClick.AddListener([this] { Cancel(); });
}

void BetMenu::Start() {
  if (!gameplayManager) gameplayManager = GameplayManager::singleton;
  const auto& g = MainSettings::gameplay();
  const bool multiplayer = GameplayManager::multiplayerMode;
  betTag = multiplayer ? kMultiplayerBetTag : kBetTag;
  const int limit = multiplayer ? kMultiplayerLimitFactor * g.maxBet : g.maxBet;
  // The cap is the lower of limit and money: with maxBet 1000 a multiplayer limit is 3000, but
  // 1800 in hand caps it at 1800, and a remembered 2500 then opens at 1800.
  maxBet = std::min(limit, MainSettings::money());
  const int opening = PlayerPrefs::HasKey(betTag) ? PlayerPrefs::GetInt(betTag) : g.startBet;
  bet = std::min(maxBet, opening);
  UpdateUI();
}

void BetMenu::UpdateUI() {
  if (betText) betText->SetText(engine::NumberFormat::Format(bet, "###,###,##0") + " R$");
  const int step = MainSettings::gameplay().betIncreaseStep;
  if (leftButton) leftButton->interactable = bet != step;
  if (rightButton) rightButton->interactable = bet != maxBet;
}

void BetMenu::IncreaseBet() {
  const int step = MainSettings::gameplay().betIncreaseStep;
  // A step that would pass the cap is refused, not shortened: at 1500 with step 500 and cap 1800
  // the bet stays.
  if (bet + step > maxBet) return;
  bet += step;
  UpdateUI();
}

void BetMenu::DecreaseBet() {
  const int step = MainSettings::gameplay().betIncreaseStep;
  if (bet - step < step) return;
  bet -= step;
  UpdateUI();
}

void BetMenu::Continue() {
  PlayerPrefs::SetInt(betTag, bet);
  gameObject().SetActive(false);
  if (gameplayManager) gameplayManager->SetBet(bet);
}

void BetMenu::Cancel() {
  // The session is left before the menu loads, and only in a multiplayer race.
  if (auto* mp = MultiplayerRace::current(); mp && GameplayManager::multiplayerMode) mp->Leave();
  GameUI::SceneLoader::LoadScene("main_menu");
}

void BetMenu::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("betText", betText);
  r.ReadObject("gameplayUI", gameplayUI);
  r.ReadComponent("gameplayManager", gameplayManager);
  r.ReadComponent("leftButton", leftButton);
  r.ReadComponent("rightButton", rightButton);
  r.ReadComponent("continueButton", continueButton);
  r.ReadComponent("cancelButton", cancelButton);
}
