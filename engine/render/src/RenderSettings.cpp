#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <string>
#include <list>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Lighting per loaded scene, kept with the engine. A scene is known by its address and name;
// entries of scenes that are gone are dropped on the next look-up.
struct SceneLightingTable {
  struct Entry {
    const Scene* scene;
    std::string name;
    SceneLighting lighting;
  };
  std::list<Entry> entries;  // stable addresses for callers holding a reference
};

}  // namespace

SceneLighting& RenderSettings::current() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    static SceneLighting detached;
    return detached;
  }
  auto* table = engine->FindService<SceneLightingTable>();
  if (!table) {
    engine->SetService(std::make_shared<SceneLightingTable>());
    table = engine->FindService<SceneLightingTable>();
  }
  std::vector<Scene*> loaded = engine->scenes().loadedScenes();
  table->entries.remove_if([&](const SceneLightingTable::Entry& e) {
    auto it = std::find(loaded.begin(), loaded.end(), e.scene);
    return it == loaded.end() || (*it)->name() != e.name;
  });
  const Scene& active = engine->scenes().activeScene();
  for (auto& e : table->entries) {
    if (e.scene == &active) return e.lighting;
  }
  table->entries.push_back({&active, active.name(), SceneLighting{}});
  return table->entries.back().lighting;
}

}  // namespace engine
