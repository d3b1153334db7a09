#pragma once

/// Registers the race world's components by name for data files: "Terrain2D",
/// "TerrainPieceRenderer", "SceneObjectsInstancer", "DayNightCycle", "ObjectDestructor",
/// "SceneObjectsDestructor", "OnDestroyCall", "NightOnly".
void RegisterRaceTypes();
