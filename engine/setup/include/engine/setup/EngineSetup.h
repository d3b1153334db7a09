#pragma once
// Everything a run of the engine is made of, named in one place: the window, the screenshot
// mode, the headless modes, the tools, the benchmarks and the test fixtures all describe their
// engine with this and build it with SetUpEngine, so no two of them wire the systems differently.

#include <filesystem>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/net/NetSettings.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Engine;

/// What plays the sound.
enum class AudioChoice {
  None,    // no audio system: sources play into nothing
  Silent,  // the null backend: voices are kept and mixed, nothing is heard (headless runs, tests)
  Device,  // the sound device, or the null backend with one warning when none opens
};

/// Where the preferences are kept.
enum class StoreChoice {
  None,        // no preference store
  InMemory,    // forgotten when the engine goes
  DataFolder,  // the store's file in the data folder, in memory when it cannot be opened
};

struct EngineSetup {
  /// Draws the frames; null installs no render system (headless runs; layout and hit tests need
  /// no pixels). Its fonts are the ones in the assets folder.
  std::unique_ptr<IRenderBackend> render;
  AudioChoice audio = AudioChoice::None;
  /// Plays the sound instead of the one `audio` chooses (tests' recording backends).
  std::unique_ptr<AudioBackend> audioBackend;
  /// Touches, keys and axes; the UI's canvases and pointer events need them and bring them.
  bool input = false;
  bool ui = false;
  /// The screen in pixels for input and UI when there is no render backend to take it from.
  int screenWidth = 1280;
  int screenHeight = 720;
  StoreChoice store = StoreChoice::None;
  /// Gives the engine a data folder service (car files, the store's file): `dataDir` when set,
  /// else the user's own. A DataFolder store or a `dataDir` asks for one by themselves.
  bool dataFolder = false;
  std::filesystem::path dataDir;
  /// Installs the network (manager and discovery polling) in its loop slot, with these settings.
  bool network = false;
  net::NetSettings netSettings;
};

/// Registers every engine module's types that data files name, and installs into `engine` what
/// `setup` names: the data folder and preference store services, then
/// the input, network, UI, audio and render systems in their loop slots. Call once, on an engine just made
/// and before any scene is loaded.
void SetUpEngine(Engine& engine, EngineSetup setup);

}  // namespace engine
