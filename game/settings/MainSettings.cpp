/*
 * Answers each settings question either from the one loaded settings asset or from the player's
 * stored state. Asset values go through instance() on every call, so a write changes the object
 * that later callers read. The selected car, the selected map and the money are held in static
 * members where -1 means "not read yet"; reads fill them and setters update both member and store.
 * ResetCaches() puts them back to -1, which is needed whenever the store behind them is exchanged.
 */
#include "settings/MainSettings.h"

#include <stdexcept>

#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "settings/MainSettingsManager.h"
#include "settings/MyPlayerPrefs.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"

namespace GameSettings {

namespace keys = PreferenceKeys;

void MainSettings::Map::Read(const engine::FieldReader& reader) {
  reader.Read("sceneName", sceneName);
  reader.Read("image", image);
}

void MainSettings::Gameplay::GearShift::Read(const engine::FieldReader& reader) {
  reader.Read("goodStartPoint", goodStartPoint);
  reader.Read("niceStartPoint0", niceStartPoint0);
  reader.Read("niceStartPoint1", niceStartPoint1);
  reader.Read("niceEndPoint", niceEndPoint);
}

void MainSettings::Gameplay::Read(const engine::FieldReader& reader) {
  gearShift.Read(reader.Child("gearShift"));
  reader.Read("startBet", startBet);
  reader.Read("maxBet", maxBet);
  // Read into a local that starts at the default, so a rejected step never reaches the member.
  int step = betIncreaseStep;
  reader.Read("betIncreaseStep", step);
  // The step is the money floor and the bet screen's stride; zero or less would stall both.
  if (step > 0)
    betIncreaseStep = step;
  else
    reader.Warn("betIncreaseStep", "must be greater than 0; the default is kept");
}

// Turns a missing asset into an exception, so the accessors below can dereference without a check
// of their own.
GameSettingsInternal::MainSettingsManager& MainSettings::instance() {
  auto asset = GameSettingsInternal::MainSettingsManager::instance();
  if (!asset)
    throw std::runtime_error("The settings asset \"" + GameSettingsInternal::MainSettingsManager::assetPath() +
                             "\" is missing; no setting can be read.");
  // The resources keep the asset alive for the engine's lifetime.
  return *asset;
}

const std::vector<std::shared_ptr<engine::Asset>>& MainSettings::colourSchemes() { return instance().colourSchemes; }

std::shared_ptr<engine::Asset> MainSettings::defaultColourScheme() { return instance().defaultColourScheme; }

void MainSettings::SetDefaultColourScheme(std::shared_ptr<engine::Asset> scheme) {
  instance().defaultColourScheme = std::move(scheme);
}

// Hands out the asset's own vector: adding or removing cars can invalidate references obtained
// earlier, including those from GetSelectedCar().
std::vector<MainSettings::Car>& MainSettings::cars() { return instance().cars; }

std::vector<MainSettings::Map>& MainSettings::maps() { return instance().maps; }

float MainSettings::delayBetweenInterstitialAds() { return instance().delayBetweenInterstitialAds; }

void MainSettings::SetDelayBetweenInterstitialAds(float seconds) { instance().delayBetweenInterstitialAds = seconds; }

MainSettings::Gameplay& MainSettings::gameplay() { return instance().gameplay; }

int MainSettings::startMoney() { return instance().startMoney; }

void MainSettings::SetStartMoney(int money) { instance().startMoney = money; }

namespace {
// A stored integer cached on first read (-1: not read yet) and written through.
int ReadCached(int& cache, std::string_view key) {
  // A stored -1 looks the same as an unread cache, so it would be fetched from the store again on
  // each call.
  if (cache == -1) cache = PlayerPrefs::GetInt(key);
  return cache;
}
void WriteThrough(int& cache, std::string_view key, int value) {
  cache = value;
  PlayerPrefs::SetInt(key, value);
}
}  // namespace

int MainSettings::selectedCar() { return ReadCached(m_selectedCar, keys::kSelectedCar); }

void MainSettings::SetSelectedCar(int index) { WriteThrough(m_selectedCar, keys::kSelectedCar, index); }

int MainSettings::selectedMap() { return ReadCached(m_selectedMap, keys::kSelectedMap); }

void MainSettings::SetSelectedMap(int index) { WriteThrough(m_selectedMap, keys::kSelectedMap, index); }

namespace {
// Picks the item at a stored index and falls back to the first. With 3 items, index 2 gives the
// last one, while 3 or -1 logs an error and gives item 0. The stored index is left as it is.
template <class T>
T& Selected(std::vector<T>& items, int index, const char* what) {
  if (items.empty()) throw std::out_of_range(std::string("The settings have no ") + what + ".");
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // number.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
    engine::Log::Error("The selected " + std::string(what) + " " + std::to_string(index) +
                       " is not in the settings; the first one is used.");
    return items.front();
  }
  return items[static_cast<std::size_t>(index)];
}
}  // namespace

MainSettings::Car& MainSettings::GetSelectedCar() { return Selected(cars(), selectedCar(), "car"); }

MainSettings::Map& MainSettings::GetSelectedMap() { return Selected(maps(), selectedMap(), "map"); }

int MainSettings::money() {
  // Start money is cached but not stored, so a later SetStartMoney() does not change the answer
  // until the caches are reset.
  if (m_money == -1) m_money = MyPlayerPrefs::HasKey(keys::kMoney) ? MyPlayerPrefs::GetInt(keys::kMoney) : startMoney();
  return m_money;
}

void MainSettings::SetMoney(int value) {
  m_money = value;
  const int floor = gameplay().betIncreaseStep;
  // With a step of 100, setting 30 keeps 100 and setting 250 keeps 250; the raised amount is what
  // gets stored.
  if (m_money < floor) m_money = floor;
  MyPlayerPrefs::SetInt(keys::kMoney, m_money);
}

void MainSettings::ResetCaches() {
  m_selectedCar = -1;
  m_selectedMap = -1;
  m_money = -1;
}

}  // namespace GameSettings
