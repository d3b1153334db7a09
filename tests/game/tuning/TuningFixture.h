#pragma once
// Cars for the tuning tests: the shipped templates instantiated in a fresh engine (preference store
// in memory, data folder in a temporary folder of the test's own), and small cars built in code
// from panels and part lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "../settings/SettingsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/SpriteRenderer.h"
#include "common/BuyableAssetsCollection.h"
#include "tuning/CarSaver.h"
#include "tuning/ColorableObject.h"
#include "tuning/PaintableObject.h"
#include "tuning/TuningManager.h"

using Tags = VehicleTags::Tags;

/// Everything a fresh run of the game needs before it can show a car: the settings asset, the
/// preference store, the data folder at `dataDir`, and no remembered settings folder.
inline void PrepareEngine(engine::Engine& e, const std::filesystem::path& dataDir) {
  engine::EngineSetup setup;
  setup.store = engine::StoreChoice::InMemory;
  setup.dataDir = dataDir;
  game::SetUpGame(e, std::move(setup), game::Languages::Unloaded);
  e.resources().Put(GameSettingsInternal::MainSettingsManager::assetPath(),
                    std::make_shared<GameSettingsInternal::MainSettingsManager>());
}

/// The shipped car template of `tag`, made at `at` in the current engine (its Start not yet run).
inline engine::GameObject* InstantiateCar(const std::string& tag, engine::Vector3 at = {}) {
  auto tpl = engine::Engine::Current().resources().Load<engine::ObjectTemplate>("Cars/" + tag + "/Car");
  if (!tpl) {
    ADD_FAILURE() << "no template Cars/" << tag << "/Car";
    return nullptr;
  }
  return engine::Instantiate(*tpl, at);
}

/// A panel object under `parent` with a sprite renderer and a component of kind T (a
/// ColorableObject or PaintableObject); `setup` runs on the component before it wakes.
template <class T, class Setup>
T* AddPanel(engine::GameObject& parent, const std::string& name, Tags colorTag, Setup setup) {
  engine::Engine::Current().BeginDeferActivation();
  auto* go = engine::GameObject::Create(name, &parent.transform());
  go->AddComponent<engine::SpriteRenderer>();
  T* panel = go->template AddComponent<T>();
  panel->colorTag = colorTag;
  setup(*panel);
  engine::Engine::Current().EndDeferActivation();
  return panel;
}

template <class T>
T* AddPanel(engine::GameObject& parent, const std::string& name, Tags colorTag) {
  return AddPanel<T>(parent, name, colorTag, [](T&) {});
}

inline PaintableObject* AddPaintable(engine::GameObject& parent, const std::string& name, Tags colorTag, Tags paintTag) {
  return AddPanel<PaintableObject>(parent, name, colorTag, [&](PaintableObject& p) { p.paintTag = paintTag; });
}

/// A list of `count` object templates, each a root named "<name>_<k>" (k from 1) with one
/// colourable panel of `colorTag`.
inline std::shared_ptr<BuyableAssetsCollection> PartList(const std::string& name, int count, Tags colorTag) {
  auto list = std::make_shared<BuyableAssetsCollection>();
  list->uniqueId = name;
  list->IdsByIndex = true;
  for (int k = 1; k <= count; ++k) {
    BuyableAssetsCollection::BuyableAsset entry;
    entry.price = 100 * k;
    entry.asset = std::make_shared<engine::ObjectTemplate>(name + "_" + std::to_string(k), [colorTag](engine::GameObject& root) {
      AddPanel<ColorableObject>(root, "panel", colorTag);
    });
    list->assets().push_back(std::move(entry));
  }
  return list;
}

/// A list whose entries sell the given assets, in order.
inline std::shared_ptr<BuyableAssetsCollection> ListOf(const std::string& name,
                                                       std::vector<std::shared_ptr<engine::Object>> assets) {
  auto list = std::make_shared<BuyableAssetsCollection>();
  list->uniqueId = name;
  list->IdsByIndex = true;
  for (auto& a : assets) {
    BuyableAssetsCollection::BuyableAsset entry;
    entry.asset = std::move(a);
    list->assets().push_back(std::move(entry));
  }
  return list;
}

/// A car root made in code with a tuning manager and the given colour slots; panels and part
/// slots are added by the test.
inline TuningManager* CodeCar(std::vector<TuningManager::VehicleColor> colors = {}) {
  engine::Engine::Current().BeginDeferActivation();
  auto* root = engine::GameObject::Create("code_car");
  auto* tuning = root->AddComponent<TuningManager>();
  tuning->colors = std::move(colors);
  engine::Engine::Current().EndDeferActivation();
  return tuning;
}

class TuningFixture : public ::testing::Test {
 protected:
  void SetUp() override { PrepareEngine(engine, dataDir); }
  void TearDown() override { GameSettings::Utils::ResetSettingsFolderPath(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }

  /// A shipped car after its first frame, so the tuning manager's preparation has run.
  TuningManager* SpawnCar(const std::string& tag, engine::Vector3 at = {}) {
    engine::GameObject* car = InstantiateCar(tag, at);
    if (!car) return nullptr;
    Frames(1);
    return car->GetComponent<TuningManager>();
  }

  engine::Engine engine;
  const test::TempFolder dataFolder{"tuning"};
  /// The game's data folder; made on the first save.
  const std::filesystem::path dataDir = dataFolder / "data";
};
