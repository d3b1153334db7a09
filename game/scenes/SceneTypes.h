#pragma once
// The scenes' controller components by the names their scene files use.

namespace scenes {

/// Registers every type a scene file may name (the engine's, the game's and the controllers)
/// with the type registry; safe to call more than once.
void RegisterSceneTypes();

}  // namespace scenes
