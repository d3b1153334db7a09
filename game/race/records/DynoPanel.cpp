/*
 * Compares, on each update, a key of the car, its fitted levels and the shown part with the key
 * last drawn, and stops there when they match. On a change it has DynoBench measure, writes the
 * peak figures, has DynoChart draw and uploads the pixels to a texture it keeps for the next
 * redraw.
 */
#include "race/records/DynoPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/NumberFormat.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/records/DynoBench.h"
#include "race/records/DynoChart.h"
#include "tuning/menus/PerformanceMenu.h"

namespace Records {

namespace {
// The two peaks are searched for separately, so they may come from different engine speeds.
std::string Peaks(const std::vector<Dyno::Point>& run) {
  float torque = 0.0f, power = 0.0f;
  for (const auto& p : run) {
    torque = std::max(torque, p.torque);
    power = std::max(power, p.power);
  }
  return engine::NumberFormat::Format(std::round(torque), "0") + " Nm | " + engine::NumberFormat::Format(std::round(power), "0") + " kW";
}
}  // namespace

void DynoPanel::Update() {
  if (!tuning) tuning = engine::Engine::Current().FindObjectOfType<TuningManager>();
  if (!tuning) return;
  // The range test guards the cast to the enum; with a selection outside it, `part` keeps its last
  // value.
  if (performanceMenu && performanceMenu->selectedPart >= 0 && performanceMenu->selectedPart < UI::Menus::PerformanceMenu::kParts)
    part = static_cast<TuningManager::PerformancePart>(performanceMenu->selectedPart);
  const auto& p = tuning->performance;
  // What the chart depends on: the car and its fitted motor and turbo, and the part shown.
  const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(tuning->carBehavior())) + "/" + std::to_string(p.selectedMotor) +
                          "/" + std::to_string(p.selectedTurbo) + "/" + std::to_string(static_cast<int>(part));
  // The shown key starts empty and a built key has slashes in it, so the first update with a
  // tuning manager draws.
  if (key == m_shownKey) return;
  m_shownKey = key;
  Redraw(*tuning);
}

void DynoPanel::Redraw(TuningManager& t) {
  const DynoBench::Runs runs = DynoBench::Measure(t, part);
  m_figures = runs.fitted.empty() ? std::string() : Peaks(runs.fitted) + (runs.next.empty() ? "" : "  ->  " + Peaks(runs.next));
  if (figuresText) figuresText->SetText(m_figures);
  if (!chartImage) return;
  const ChartCanvas chart = DynoChart::Draw(runs.fitted, runs.next, kChartWidth, kChartHeight);
  // The chart's size is constant, so one texture fits each later chart.
  if (!m_chart) m_chart = std::make_shared<engine::Texture2D>(chart.width(), chart.height());
  m_chart->SetPixels32(chart.BottomRowFirst());
  m_chart->Apply();
  chartImage->sprite = engine::Sprite::Create(m_chart);
}

void DynoPanel::Deserialize(const engine::FieldReader& r) {
  r.ReadComponent("chartImage", chartImage);
  r.ReadComponent("figuresText", figuresText);
  r.ReadComponent("tuning", tuning);
  r.ReadEnum("part", part, kPartNames);
  r.ReadComponent("performanceMenu", performanceMenu);
}

}  // namespace Records
