/*
 * Gives each car its costly or stored parts on first request and remembers the answer. The
 * template comes from the engine's resources, the released flag from the preference store, and the
 * two tuning records from installable loader functions keyed by the car's tag. Each has its own
 * "already asked" marker, so a missing template or record is not looked for again on every call.
 */
#include "settings/MainSettingsCar.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ObjectTemplate.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"

namespace GameSettings {

MainSettings::Car::RecordLoaders& MainSettings::Car::loaders() {
  // None until the tuning subsystem installs the car files' readers (tests install their own).
  static RecordLoaders installed;
  return installed;
}

// Swaps both loaders at once. Cars that have already asked for a record keep their answer, so
// install the loaders before the first carData() or carPerformanceData() call.
void MainSettings::Car::SetRecordLoaders(RecordLoaders loaders) { Car::loaders() = std::move(loaders); }

std::shared_ptr<engine::ObjectTemplate> MainSettings::Car::vehicleTemplate() {
  // Loaded on demand: a race needs two cars' trees, not all of them.
  if (!m_templateLoaded && !vehicleTemplatePath.empty())
    m_vehicleTemplate = engine::Engine::Current().resources().Load<engine::ObjectTemplate>(vehicleTemplatePath);
  // Set even when the path is empty or the load gave nothing, so a failed load is not repeated.
  m_templateLoaded = true;
  return m_vehicleTemplate;
}

bool MainSettings::Car::released() {
  if (m_released == -1)
    m_released = startReleased ? 1 : PlayerPrefs::GetInt(PreferenceKeys::CarReleased(tag));
  // Only a value of exactly 1 counts as released.
  return m_released == 1;
}

void MainSettings::Car::SetReleased(bool value) {
  m_released = value ? 1 : 0;
  PlayerPrefs::SetInt(PreferenceKeys::CarReleased(tag), m_released);
}

namespace {
// A record read from its file on first use; "none" is remembered too, until it is written.
template <class Record, class Loader>
std::shared_ptr<Record> ReadOnce(bool& loaded, std::shared_ptr<Record>& record, const Loader& load,
                                 const std::string& tag) {
  if (!loaded) {
    if (load) record = load(tag);
    // Reached without a loader too, which fixes the answer at "none". If the loader throws, the
    // flag stays false and the next call tries again.
    loaded = true;
  }
  return record;
}

template <class Record>
void Replace(bool& loaded, std::shared_ptr<Record>& record, std::shared_ptr<Record> value) {
  record = std::move(value);
  // Tests the member because `value` has been moved from. A null record clears the flag, which
  // sends the next ReadOnce() back to the loader.
  loaded = record != nullptr;
}
}  // namespace

std::shared_ptr<MainSettings::Car::CarData> MainSettings::Car::carData() {
  return ReadOnce(carDataLoaded, m_carData, loaders().loadCarData, tag);
}

// Changes the record in memory only; the car's file is not written here.
void MainSettings::Car::SetCarData(std::shared_ptr<CarData> record) {
  Replace(carDataLoaded, m_carData, std::move(record));
}

std::shared_ptr<MainSettings::Car::CarPerformanceData> MainSettings::Car::carPerformanceData() {
  return ReadOnce(carPerformanceDataLoaded, m_carPerformanceData, loaders().loadCarPerformanceData, tag);
}

void MainSettings::Car::SetCarPerformanceData(std::shared_ptr<CarPerformanceData> record) {
  Replace(carPerformanceDataLoaded, m_carPerformanceData, std::move(record));
}

void MainSettings::Car::Read(const engine::FieldReader& reader) {
  reader.Read("tag", tag);
  if (tag.empty()) reader.Warn("tag", "a car needs a tag: its released key and file names are made from it");
  reader.Read("startReleased", startReleased);
  reader.Read("vehicleTemplate", vehicleTemplatePath);
  reader.Read("defaultImage", defaultImage);
  reader.Read("price", price);
  // Skipped entries leave no gap: if the second of three paths has no bytes, the third tuning ends
  // up at index 1.
  reader.ForEach("defaultTunings", [&](const engine::FieldReader& r, std::size_t) {
    std::string path;
    r.Read("", path);
    if (path.empty()) return;
    auto bytes = r.context().resources->LoadBytes(path);
    if (bytes)
      defaultTunings.push_back(std::move(*bytes));
    else
      r.Warn("", "no default tuning at \"" + path + "\"; skipped");
  });
}

}  // namespace GameSettings
