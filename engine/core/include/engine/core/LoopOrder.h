#pragma once
// Where each engine system runs among the others in every phase of the frame loop. A system is
// added in exactly one named slot, so two systems never share a place by accident and the order
// reads here top to bottom.

namespace engine {

enum class LoopSlot : int {
  /// Turns the queued raw events into this frame's touches and keys as the frame begins.
  Input = 100,
  /// Delivers the network's messages, calls and discovery responses as the frame begins, so the
  /// components' handlers of the same frame see them.
  Network = 150,
  /// Delivers the frame's pointer events as it begins, so a tap's handler runs before the fixed
  /// steps and the components' Update of the same frame; lays the canvases out after LateUpdate.
  UiEvents = 200,
  /// Steps the physics world inside each fixed step.
  Physics = 300,
  /// Pushes the sources to their voices after LateUpdate, when positions are final.
  Audio = 400,
  /// Draws the world and the overlays, and presents the picture at the frame's end.
  Render = 500,
  /// The application's rules around every scene (leaving it on Escape).
  App = 900,
  /// Hooks of tests and tools, after the engine's own systems; any number may share it.
  Tools = 1000,
};

}  // namespace engine
