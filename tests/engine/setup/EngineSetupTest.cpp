// Each engine set-up installs exactly the systems and services it names, with the screen size
// the render backend has, and keeps the preferences where it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/UISystem.h"
#include "TempFolder.h"

namespace {

using namespace engine;

// Each case changes a default EngineSetup and lists which services must then exist. The false
// entries matter as much as the true ones: they catch a service that is installed without being
// asked for.
TEST(EngineSetup, InstallsWhatItNamesAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(EngineSetup&)> describe;
    // The order in which every row below lists its six flags.
    bool render, input, ui, audio, store, folder;
  };
  // Two rows show that one choice can imply another: ui alone also installs input, and handing
  // over an audio backend installs audio without setting the audio choice. The in-memory store
  // must not bring a data folder with it.
  const Case cases[] = {
      {"bare", [](EngineSetup&) {}, false, false, false, false, false, false},
      {"input only", [](EngineSetup& s) { s.input = true; }, false, true, false, false, false, false},
      {"UI brings input", [](EngineSetup& s) { s.ui = true; }, false, true, true, false, false, false},
      {"render", [](EngineSetup& s) { s.render = std::make_unique<NullRenderBackend>(64, 32); }, true, false, false,
       false, false, false},
      {"silent sound", [](EngineSetup& s) { s.audio = AudioChoice::Silent; }, false, false, false, true, false, false},
      {"a given audio backend", [](EngineSetup& s) { s.audioBackend = std::make_unique<NullAudioBackend>(4); }, false,
       false, false, true, false, false},
      {"store in memory", [](EngineSetup& s) { s.store = StoreChoice::InMemory; }, false, false, false, false, true,
       false},
      {"the user's data folder", [](EngineSetup& s) { s.dataFolder = true; }, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so that no service installed by an earlier one can be found
    // here.
    Engine engine;
    EngineSetup setup;
    c.describe(setup);
    // Moved because the setup can own backends through unique_ptr and so cannot be copied.
    SetUpEngine(engine, std::move(setup));
    // Comparing presence with the flag checks both directions in one line.
    EXPECT_EQ(engine.FindService<RenderSystem>() != nullptr, c.render) << c.what;
    EXPECT_EQ(engine.FindService<InputSystem>() != nullptr, c.input) << c.what;
    EXPECT_EQ(engine.FindService<UISystem>() != nullptr, c.ui) << c.what;
    EXPECT_EQ(engine.FindService<AudioSystem>() != nullptr, c.audio) << c.what;
    EXPECT_EQ(engine.FindService<PreferenceStore>() != nullptr, c.store) << c.what;
    EXPECT_EQ(engine.FindService<DataFolder>() != nullptr, c.folder) << c.what;
  }
}

TEST(EngineSetup, TheScreenIsTheRenderBackendsElseTheOneGiven) {
  struct Case {
    int backendWidth, backendHeight;  // 0: no render backend
    float width, height;
  };
  // The given size is 640 by 360 in both cases. The first has no backend and must show that size;
  // the second has a 320 by 200 backend, which must win over it.
  for (Case c : {Case{0, 0, 640, 360}, Case{320, 200, 320, 200}}) {
    Engine engine;
    EngineSetup setup;
    setup.ui = true;
    setup.screenWidth = 640;
    setup.screenHeight = 360;
    if (c.backendWidth) setup.render = std::make_unique<NullRenderBackend>(c.backendWidth, c.backendHeight);
    SetUpEngine(engine, std::move(setup));
    const Vector2 size = engine.FindService<UISystem>()->screenSize();
    EXPECT_FLOAT_EQ(size.x, c.width) << c.backendWidth;
    EXPECT_FLOAT_EQ(size.y, c.height) << c.backendWidth;
  }
}

// Two engines run one after the other and have only the folder in common, so the value can reach
// the second one only through the disk.
TEST(EngineSetup, AFolderStoreKeepsThePreferencesInTheGivenFolder) {
  const test::TempFolder tmp("setup");
  const auto dir = tmp / "data";
  {
    // The inner scope destroys the first engine before the second is set up. The test makes no
    // explicit save, so the value has to be on disk by the end of this block at the latest.
    Engine engine;
    EngineSetup setup;
    setup.store = StoreChoice::DataFolder;
    setup.dataDir = dir;
    SetUpEngine(engine, std::move(setup));
    // The folder store brings the DataFolder service along, although the dataFolder flag is not
    // set. Fatal, since the next line dereferences it.
    ASSERT_NE(engine.FindService<DataFolder>(), nullptr);
    // Resolve is expected to give an absolute path, so the given one is made absolute before
    // comparing.
    EXPECT_EQ(engine.FindService<DataFolder>()->Resolve(), std::filesystem::absolute(dir));
    engine.FindService<PreferenceStore>()->SetInt("answer", 42);
  }
  {
    Engine engine;
    EngineSetup setup;
    setup.store = StoreChoice::DataFolder;
    setup.dataDir = dir;
    SetUpEngine(engine, std::move(setup));
    EXPECT_EQ(engine.FindService<PreferenceStore>()->GetInt("answer"), 42);
  }
  // Pins down the place as well as the value: the file must lie directly in the given folder.
  EXPECT_TRUE(std::filesystem::exists(dir / PreferenceStore::kFileName));
}

}  // namespace
