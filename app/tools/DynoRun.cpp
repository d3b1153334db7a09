/*
 * Measures one car on the dyno. The car is instantiated in a fresh engine, given one frame to
 * prepare, checked against the asked levels and fitted with them; the measured curves then go out
 * as CSV and as a PNG chart. The order matters, since levels are checked and set on the prepared
 * tuning manager.
 */
#include "tools/DynoRun.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "race/records/DynoBench.h"
#include "race/records/DynoChart.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "tools/StripRun.h"
#include "tuning/TuningManager.h"

namespace tools {

namespace {
constexpr int kChartWidth = 960;
constexpr int kChartHeight = 540;
}

int RunDynoCommand(const DynoOptions& o, std::ostream& out, std::ostream& err) {
  engine::Engine engine;
  PrepareStripEngine(engine, o.dataDir);
  auto& cars = GameSettings::MainSettings::cars();
  if (o.car < 0 || o.car >= static_cast<int>(cars.size())) {
    err << "dyno: there is no car " << o.car << " (the game has " << cars.size() << ")\n";
    return 2;
  }
  auto& entry = cars[static_cast<std::size_t>(o.car)];
  auto tpl = entry.vehicleTemplate();
  // A missing template, a failed instantiation and a missing TuningManager all end as a null
  // `tuning` and share one message.
  engine::GameObject* root = tpl ? engine::Instantiate(*tpl, {0.0f, 0.05f, 0.0f}) : nullptr;
  auto* tuning = root ? root->GetComponent<TuningManager>() : nullptr;
  if (!tuning) {
    err << "dyno: car " << entry.tag << " could not be set up (see the log)\n";
    return 1;
  }
  engine.Frame(1.0f / 60.0f);  // the tuning manager's preparation
  if (std::string bad = LevelsBeyondTheCar(o.levels, *tuning, entry.tag); !bad.empty()) {
    err << "dyno: " << bad << "\n";
    return 2;
  }
  // The part's enum value is the index into `levels`, so both must keep the same order.
  for (const auto& part : tuning->GetPerformanceParts())
    tuning->SetPerformancePart(part.part, o.levels[static_cast<std::size_t>(part.part)]);
  const auto runs = Records::DynoBench::Measure(*tuning, TuningManager::PerformancePart::Motor);
  if (runs.fitted.empty()) {
    err << "dyno: car " << entry.tag << " has no motor\n";
    return 1;
  }
  out << Records::Dyno::Csv(runs.fitted);
  // The CSV is already printed at this point, so a failed chart returns 1 with the numbers still
  // on `out`.
  if (auto saved = Records::DynoChart::Draw(runs.fitted, runs.next, kChartWidth, kChartHeight).SavePng(o.chart); !saved.IsOk()) {
    err << "dyno: the chart could not be written: " << saved.Error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace tools
