/*
 * Settles the bet and fills the labels from the results that GameplayManager keeps in static
 * fields. Start computes the new money with Payout and stores it before showing any text, and
 * being run once it pays once. Continue, wired up in Awake, leads out of the screen.
 */
#include "ui/screens/GameOver.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "ui/SceneLoader.h"
#include "engine/core/FieldReader.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "race/GameplayManager.h"
#include "race/MultiplayerRace.h"
#include "settings/Language.h"
#include "settings/MainSettings.h"

namespace UI::Screens {

namespace {
// A key without an entry is shown as it stands, so the label is not left blank.
std::string Localised(std::string_view key) { return GameSettings::Language::GetString(key).value_or(std::string(key)); }
void Show(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}
}  // namespace

// With money 1000 and bet 200 a winner ends at 1400, while a loser stays at 1000, as nothing is
// deducted here. With money 50 and floor 100 a loser ends at 100.
int GameOver::Payout(int money, int bet, bool winner, int floor) { return std::max(winner ? money + 2 * bet : money, floor); }

void GameOver::Awake() {
  if (continueButton) continueButton->onClick.AddListener([this] { Continue(); });
}

void GameOver::Start() {
  using GameSettings::MainSettings;
  const bool won = GameplayManager::winner;
  const int bet = GameplayManager::moneyBet;
  MainSettings::SetMoney(Payout(MainSettings::money(), bet, won, MainSettings::gameplay().betIncreaseStep));
  Show(winnerLoserText, Localised(won ? "winner" : "loser"));
  // The amount shown is the stake itself for both outcomes, not the doubled sum paid to a winner.
  Show(moneyText, Localised(won ? "you_won" : "you_lost") + ": " + engine::NumberFormat::Format(bet, "###,###,##0") + " R$");
  Show(timeText, Localised("time") + ": " + engine::NumberFormat::Format(GameplayManager::time, "00.00") + " sec");
  Show(maxSpeedText,
       Localised("speed") + ": " + engine::NumberFormat::Format(GameplayManager::playerMaxSpeed, "##0") + "km/h");
}

void GameOver::Continue() {
  // A multiplayer race is left before the scene changes; a single-player race skips this.
  if (auto* mp = MultiplayerRace::current(); mp && GameplayManager::multiplayerMode) mp->Leave();
  GameUI::SceneLoader::LoadScene("main_menu");
}

void GameOver::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("winnerLoserText", winnerLoserText);
  r.ReadComponent("moneyText", moneyText);
  r.ReadComponent("timeText", timeText);
  r.ReadComponent("maxSpeedText", maxSpeedText);
  r.ReadComponent("continueButton", continueButton);
}

}  // namespace UI::Screens
