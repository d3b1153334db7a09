/*
 * Fills the result screen's slip from the race recorder and saves the chart on request. Start()
 * draws once, and Update() calls Refresh() again when the opponent's trace reaches the finish.
 * Refresh() builds both slips from the traces, corrects their finish times for a multiplayer race,
 * then writes the texts. The chart texture is made once and kept, while SaveChart() draws its own
 * copy from the player's trace.
 */
#include "race/records/TimeSlipPanel.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/GameplayManager.h"
#include "race/MultiplayerRace.h"
#include "race/records/RaceRecorder.h"
#include "race/records/SlipChart.h"
#include "race/records/TimeSlip.h"
#include "settings/Language.h"
#include "settings/Utils.h"

namespace Records {

namespace {
std::string Localised(std::string_view key, std::string_view fallback) {
  return GameSettings::Language::GetString(key).value_or(std::string(fallback));
}
void Show(const engine::Ref<engine::Text>& label, std::string text) {
  // A label the scene leaves out is skipped, so callers need no check of their own.
  if (label) label->SetText(std::move(text));
}
float RaceLength() { return GameplayManager::singleton ? static_cast<float>(GameplayManager::singleton->raceLength) : 1500.0f; }

// Against another phone the finish is each phone's own timing of its own car, the two times that
// decided the race: here the rival's car is only drawn after its reports, and its line crossing
// comes late or early by the reports' delay.
void FinishOnTheRaceTimes(TimeSlip& player, TimeSlip& opponent) {
  const MultiplayerRace* race = GameplayManager::multiplayerMode ? MultiplayerRace::current() : nullptr;
  const auto times = race ? race->RaceTimes() : std::nullopt;
  // Both times or neither: without the pair, the traces' own finish times stay. The last split is
  // the finish because Marks() adds it last. Only the time changes; the trap speed still comes
  // from the trace.
  if (!times || player.splits.empty() || opponent.splits.empty()) return;
  player.splits.back().time = times->first;
  opponent.splits.back().time = times->second;
}
}  // namespace

void TimeSlipPanel::Start() {
  if (saveButton) saveButton->onClick.AddListener([this] { SaveChartToDataFolder(); });
  Show(savedText, "");
  Refresh();
}

void TimeSlipPanel::Update() {
  const RaceRecorder* recorder = RaceRecorder::instance;
  // Refresh() sets m_opponentShown by this same test, so the crossing causes one redraw and the
  // texts are not rebuilt on later frames.
  if (!m_opponentShown && recorder && recorder->opponentTrace().CrossingAt(RaceLength())) Refresh();
}

void TimeSlipPanel::Refresh() {
  const RaceRecorder* recorder = RaceRecorder::instance;
  // With no recorder the flags stay unset, so a later Refresh() can still fill the panel.
  if (!recorder) return;
  const float length = RaceLength();
  // Read before the slips are built: if the opponent is still on the way, its column shows "--"
  // for now and Update() keeps watching.
  m_opponentShown = recorder->opponentTrace().CrossingAt(length).has_value();
  // A heading line over each column: none over the labels.
  auto column = [](std::string heading, const std::string& rows) { return heading.append(1, '\n').append(rows); };
  Show(labelsText, column("", TimeSlip::Labels(length)));
  TimeSlip player = TimeSlip::FromTrace(recorder->playerTrace(), length);
  TimeSlip opponent = TimeSlip::FromTrace(recorder->opponentTrace(), length);
  // Has to run before Values() prints the splits, or the columns would show the traces' finish
  // times.
  FinishOnTheRaceTimes(player, opponent);
  Show(playerText, column(Localised("you", "you"), player.Values()));
  Show(opponentText, column(Localised("rival", "rival"), opponent.Values()));
  // The new best needs a value that is also true; both no answer and a false one lead to the
  // stored best, or to an empty line when there is none.
  if (const auto newBest = recorder->newBest(); newBest && *newBest) {
    Show(bestText, Localised("new_best", "new best"));
  } else {
    const auto best = recorder->storedBest();
    Show(bestText, best ? Localised("best", "best") + ": " + engine::NumberFormat::Format(best->time, "00.00") + " sec" : "");
  }
  // The second Refresh(), for the opponent's finish, leaves the chart alone, since it shows only
  // the player's trace.
  if (!m_shown && chartImage) {
    m_shown = true;
    const ChartCanvas chart = SlipChart::Draw(recorder->playerTrace(), kChartWidth, kChartHeight);
    m_chart = std::make_shared<engine::Texture2D>(chart.width(), chart.height());
    m_chart->SetPixels32(chart.BottomRowFirst());
    m_chart->Apply();
    chartImage->sprite = engine::Sprite::Create(m_chart);
    chartImage->color = {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

bool TimeSlipPanel::SaveChart(const std::filesystem::path& file) const {
  const RaceRecorder* recorder = RaceRecorder::instance;
  if (!recorder) return false;
  // Drawn afresh from the trace, so saving works even when the scene has no chart image.
  auto saved = SlipChart::Draw(recorder->playerTrace(), kChartWidth, kChartHeight).SavePng(file);
  if (!saved.IsOk()) engine::Log::Error("TimeSlipPanel: the chart could not be saved: " + saved.Error());
  return saved.IsOk();
}

void TimeSlipPanel::SaveChartToDataFolder() {
  const std::string name = "slip_" + engine::NumberFormat::Format(GameplayManager::time, "00.000") + ".png";
  const auto file = std::filesystem::path(GameSettings::Utils::settingsFolderPath()) / "slips" / name;
  Show(savedText, SaveChart(file) ? Localised("saved", "saved") + ": slips/" + name : Localised("not_saved", "not saved"));
}

// Each reference may stay unset: the labels are checked in Show(), the image and the button where
// they are used.
void TimeSlipPanel::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("labelsText", labelsText);
  r.ReadComponent("playerText", playerText);
  r.ReadComponent("opponentText", opponentText);
  r.ReadComponent("bestText", bestText);
  r.ReadComponent("savedText", savedText);
  r.ReadComponent("chartImage", chartImage);
  r.ReadComponent("saveButton", saveButton);
}

}  // namespace Records
