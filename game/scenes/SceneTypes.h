#pragma once
// The scenes' controller components by the names their scene files use.

namespace scenes {

/// Registers the controllers and the UI widgets with the type registry; the game's own types come
/// from game::RegisterGameTypes. Safe to call more than once.
void RegisterSceneTypes();

}  // namespace scenes
