#pragma once
// The game on top of an engine set-up: every game type registered, the settings' class-wide caches
// and remembered folders forgotten, the languages loaded or not. The application's modes, the
// tools and the game's test fixtures start here; engine tests use engine::SetUpEngine alone.

#include "engine/setup/EngineSetup.h"

namespace engine {
class Engine;
}

namespace game {

/// Whether the localisation document is loaded (the language stored, else the system's) or left
/// unloaded, as tests that bring their own document want.
enum class Languages { Loaded, Unloaded };

/// Readies `engine` (just made, before any scene) for the game: registers the game's types, builds
/// the engine from `setup`, forgets what a previous engine left in the settings' caches.
void SetUpGame(engine::Engine& engine, engine::EngineSetup setup, Languages languages = Languages::Loaded);

}  // namespace game
