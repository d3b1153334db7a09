/*
 * Drives one car down a flat strip at a fixed frame step and reports how it went. RunStripCommand
 * calls RunStrip, which builds its own engine, checks the options, spawns and tunes the car, holds
 * it on the brake, then releases it and samples it after each frame; ToJson turns the filled
 * StripResult into text. The order is strict: the engine is set up before the cars are looked up,
 * and one frame passes before the tuning is checked and applied. Failures travel in the result's
 * error and badArgument, which become the exit code.
 */
#include "tools/ShiftQualityName.h"
#include "tools/StripRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "GameSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavEncoder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/serialization/FileIO.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsCar.h"
#include "tuning/TuningManager.h"
#include "vehicles/WheelsBehavior.h"
#include "vehicles/car/CarBehavior.h"
#include "vehicles/car/Autopilot.h"
#include "vehicles/car/CarDriverBehavior.h"
#include "vehicles/car/Motor.h"
#include "vehicles/car/Transmission.h"

namespace tools {

namespace {

using Vehicles::Car::Autopilot;
using Vehicles::Car::CarBehavior;
using Vehicles::Car::CarDriverBehavior;

// A fixed step keeps the simulated time independent of how fast the machine runs the loop.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRecordRate = 44100;
constexpr float kQuarterMile = 402.336f;  // world units are metres

std::string Fixed(float v, const char* pattern) { return engine::NumberFormat::Format(v, pattern); }

/// The silent backend the strip runs on, recording from now on; none when the engine has another.
engine::NullAudioBackend* StartRecording() {
  auto* system = engine::AudioSystem::Find();
  // The cast gives null for any other backend. RunStrip reports that as an error, since it calls
  // this only when a recording was asked for.
  auto* backend = system ? dynamic_cast<engine::NullAudioBackend*>(&system->backend()) : nullptr;
  if (backend) backend->StartRecording(kRecordRate);
  return backend;
}

}  // namespace

std::string LevelsBeyondTheCar(const std::array<int, 5>& levels, const TuningManager& tuning, const std::string& tag) {
  static const char* const kNames[] = {"motor", "transmission", "turbo", "nitro", "tires"};
  for (const auto& part : tuning.GetPerformanceParts()) {
    // The part's enum value indexes both `levels` and `kNames`, so the three must keep the same
    // order: motor, transmission, turbo, nitro, tires.
    const auto i = static_cast<std::size_t>(part.part);
    // The count itself is a valid level: a part with a count of 3 accepts 0, 1, 2 and 3, and
    // refuses 4 and -1. Parts the car does not list are not looked at, so their levels pass
    // unnoticed.
    if (i < levels.size() && (levels[i] < 0 || levels[i] > part.count))
      return "--levels: the " + std::string(kNames[i]) + " of " + tag + " has levels 0.." + std::to_string(part.count) +
             ", not " + std::to_string(levels[i]);
  }
  return {};
}

void PrepareStripEngine(engine::Engine& engine, const std::filesystem::path& dataDir) {
  engine::EngineSetup setup;
  setup.audio = engine::AudioChoice::Silent;
  setup.store = dataDir.empty() ? engine::StoreChoice::InMemory : engine::StoreChoice::DataFolder;
  setup.dataDir = dataDir;
  game::SetUpGame(engine, std::move(setup), game::Languages::Unloaded);
}

void LayStrip(float length) {
  auto* ground = engine::GameObject::Create("strip")->AddComponent<engine::EdgeCollider2D>();
  // The ground begins 100 units behind the origin, where the car is put down, so there is surface
  // under and behind it.
  ground->SetPoints({{-100.0f, 0.0f}, {length, 0.0f}});
  // The prepared surface of a drag strip, so the tyres grip as they do in a race.
  ground->SetSharedMaterial(engine::Engine::Current().resources().Load<engine::PhysicsMaterial2D>("Physics/Track"));
}

StripResult RunStrip(const StripOptions& o, std::ostream* series) {
  StripResult result;
  engine::Engine engine;
  PrepareStripEngine(engine, o.dataDir);

  auto& cars = GameSettings::MainSettings::cars();
  // Checked while still signed, because a negative index cast to size_t would become a huge one.
  if (o.car < 0 || o.car >= static_cast<int>(cars.size())) {
    result.error = "there is no car " + std::to_string(o.car) + " (the game has " + std::to_string(cars.size()) + ")";
    result.badArgument = true;
    return result;
  }
  auto& entry = cars[static_cast<std::size_t>(o.car)];
  result.car = entry.tag;
  auto tpl = entry.vehicleTemplate();
  if (!tpl) {
    result.error = "the template of car " + entry.tag + " could not be loaded";
    return result;
  }

  // Recording begins before the car exists, so the settling and revving are in the file as well as
  // the race.
  engine::NullAudioBackend* recorder = o.recordAudio.empty() ? nullptr : StartRecording();
  if (!o.recordAudio.empty() && !recorder) {
    result.error = "this engine's sound cannot be recorded";
    return result;
  }

  // The ground outlasts the measured distance, so the car does not run off its end before the
  // finish: with the default 1500 it ends at x = 3500.
  LayStrip(o.distance + 2000.0f);
  engine::GameObject* root = engine::Instantiate(*tpl, {0.0f, 0.05f, 0.0f});
  auto* car = root ? root->GetComponent<CarBehavior>() : nullptr;
  auto* driver = root ? root->GetComponent<CarDriverBehavior>() : nullptr;
  if (!car || !driver) {
    result.error = "car " + entry.tag + " has no CarBehavior and CarDriverBehavior";
    return result;
  }
  engine.Frame(kFrame);  // activation and the tuning manager's preparation
  if (auto* tuning = root->GetComponent<TuningManager>()) {
    // All levels are checked before the first one is applied. A car without a TuningManager runs
    // as it is and ignores them.
    result.error = LevelsBeyondTheCar(o.levels, *tuning, entry.tag);
    if (!result.error.empty()) {
      result.badArgument = true;
      return result;
    }
    for (const auto& part : tuning->GetPerformanceParts())
      tuning->SetPerformancePart(part.part, o.levels[static_cast<std::size_t>(part.part)]);
  }

  const auto loopStart = std::chrono::steady_clock::now();
  // As at the start line: on the brake, first gear, then revving against the pressed clutch.
  driver->Brake(true);
  driver->ShiftGear(1);
  Autopilot::Plan plan;
  plan.rule = o.rule;
  plan.shiftAt = o.shiftAt;
  // The casts cut to whole frames, about 90 for settling and 180 for revving. `launchAfter` counts
  // from the start of the settling, and the same number of frames is run below, so the brake comes
  // off at the plan's launch frame.
  plan.revAfter = static_cast<int>(kStripSettleSeconds / kFrame);
  plan.launchAfter = plan.revAfter + static_cast<int>(kStripRevSeconds / kFrame);
  driver->SetInputSource(o.pilot ? o.pilot(plan) : std::make_shared<Autopilot>(plan));
  engine.RunFrames(plan.launchAfter, kFrame);
  driver->Brake(false);

  // The autopilot's shifts are announced inside a frame; the run takes them after the frame, and
  // not at all on the frame that crosses the line.
  std::vector<StripShift> announced;
  // Subscribed only after the wait on the brake, so the shift into first gear is not listed among
  // the run's shifts.
  const auto listener = driver->onShiftGearEvent.Subscribe(
      [&announced, car](engine::Object*, const CarDriverBehavior::GearShiftArgs& a) {
        // The engine speed is read at the moment of the event; the time stays 0 until the loop
        // fills it in after the frame.
        announced.push_back({a.newGear, QualityName(a.quality), car->motorRpm(), 0.0f});
      });

  // Distance is measured from where the car stands now, so any creep while settling does not
  // count.
  const float x0 = root->transform().position().x;
  const float maxRpm = static_cast<float>(car->motor->maxRpm);
  result.releaseRpm = car->motorRpm();
  result.launchRpm = result.releaseRpm / maxRpm;
  float t = 0.0f, nextLine = 0.0f;
  if (series) *series << "time  gear   rpm  km/h  boost  throttle  clutch   slip  distance\n";
  while (t < o.maxTime) {
    t += kFrame;
    engine.Frame(kFrame);
    const float distance = root->transform().position().x - x0;
    const float speed = car->speed();
    result.topSpeed = std::max(result.topSpeed, speed);
    result.distance = distance;
    // A negative time means not reached yet, so only the first frame at or above the mark is
    // stored. Times therefore fall on frame ends, in steps of 1/60 s.
    if (result.timeTo30 < 0.0f && speed >= 30.0f) result.timeTo30 = t;
    if (result.timeTo100 < 0.0f && speed >= 100.0f) result.timeTo100 = t;
    if (result.timeToQuarterMile < 0.0f && distance >= kQuarterMile) result.timeToQuarterMile = t;
    // Follows the lowest engine speed until the first recorded shift. With a maxRpm of 8000, a
    // release at 6000 starts it at 0.75, and a dip to 4000 leaves 0.5.
    if (car->gear() == 1 && result.shifts.empty()) result.launchRpm = std::min(result.launchRpm, car->motorRpm() / maxRpm);
    // The small tolerance absorbs the rounding of the summed `t`; without it a line due at 0.5
    // could slip to the next frame. `nextLine` advances by the step rather than from `t`, so
    // delays do not add up.
    if (series && t + 1e-4f >= nextLine) {
      char line[128];
      const auto* wheels = car->wheelsBehavior();
      std::snprintf(line, sizeof line, "%5.2f  %4d  %4.0f  %4.0f  %5.2f  %8.2f  %6.2f  %5.2f  %8.1f\n", t, car->gear(),
                    car->motorRpm(), speed, car->turboPressureRatio(), car->accelerationRatio, car->clutchRatio,
                    wheels ? wheels->GetMotorWheelsSlip() : 0.0f, distance);
      *series << line;
      nextLine += o.seriesStep;
    }
    if (distance >= o.distance) {
      // Holds the time to `o.distance`, whatever that is; 1500 is just the default.
      result.timeTo1500 = t;
      break;
    }
    for (StripShift& s : announced) {
      s.time = t;
      if (series) *series << "      shift to " << s.gear << ": " << s.quality << " at " << Fixed(s.rpm, "0") << " rpm\n";
      result.shifts.push_back(std::move(s));
    }
    announced.clear();
  }
  // The listener refers to the local `announced`, which is destroyed before the engine, so it must
  // not stay subscribed while the engine shuts down.
  driver->onShiftGearEvent.Unsubscribe(listener);
  // `t` counts from the release of the brake, so the time at the start line is added back.
  result.simulatedSeconds = t + kStripSettleSeconds + kStripRevSeconds;
  result.loopWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
  if (recorder) {
    const auto bytes = engine::EncodeWav16(recorder->recording(), recorder->recordingRate());
    // A failed write comes after a complete run: the measurements stay in the result, but the
    // error makes RunStripCommand return 1 without printing the JSON.
    if (const auto written = engine::WriteFileAtomically(o.recordAudio, bytes); !written)
      result.error = "the recording was not written: " + written.Error();
  }
  return result;
}

std::string ToJson(const StripResult& r) {
  // Rounded in double precision, so the text shows 1500.9 rather than the float's 1500.9000244.
  auto round = [](float v, double step) { return std::round(static_cast<double>(v) / step) * step; };
  // A mark that was not reached becomes null rather than -1, so a reader cannot take it for a
  // time; 12.3456 becomes 12.346.
  auto seconds = [&](float s) { return s < 0.0f ? nlohmann::json(nullptr) : nlohmann::json(round(s, 0.001)); };
  nlohmann::json j;
  j["car"] = r.car;
  j["timeTo30"] = seconds(r.timeTo30);
  j["timeTo100"] = seconds(r.timeTo100);
  j["releaseRpm"] = round(r.releaseRpm, 1.0);
  j["launchRpm"] = round(r.launchRpm, 0.01);
  j["timeToQuarterMile"] = seconds(r.timeToQuarterMile);
  j["timeTo1500"] = seconds(r.timeTo1500);
  j["topSpeed"] = round(r.topSpeed, 0.1);
  j["distance"] = round(r.distance, 0.1);
  j["shifts"] = nlohmann::json::array();
  for (const auto& s : r.shifts)
    j["shifts"].push_back({{"gear", s.gear}, {"quality", s.quality}, {"rpm", round(s.rpm, 1.0)}, {"time", round(s.time, 0.001)}});
  return j.dump();
}

int RunStripCommand(const StripOptions& options, std::ostream& out, std::ostream& err) {
  // The series goes to `out` while the run is under way, so the JSON is the last line there, and a
  // late error can follow series lines already written.
  StripResult r = RunStrip(options, &out);
  if (!r.error.empty()) {
    err << "strip: " << r.error << "\n";
    return r.badArgument ? 2 : 1;
  }
  out << ToJson(r) << "\n";
  return 0;
}

}  // namespace tools
