/*
 * Ties the race world's component classes to the names that data files use for them.
 */
#include "race/RaceTypes.h"

#include "engine/core/TypeRegistry.h"
#include "race/DayNightCycle.h"
#include "race/KeepBehindCamera.h"
#include "race/MapPreviewController.h"
#include "race/NightOnly.h"
#include "race/ObjectDestructor.h"
#include "race/OnDestroyCall.h"
#include "race/SceneObjectsDestructor.h"
#include "race/SceneObjectsInstancer.h"
#include "race/Terrain2D.h"
#include "race/TerrainPieceRenderer.h"

void RegisterRaceTypes() {
  using engine::TypeRegistry;
  // The string, not the class name, is the key: a class can be renamed without touching data, but
  // a changed string no longer matches files that use the old one.
  TypeRegistry::AddComponent<Terrain2D>("Terrain2D");
  TypeRegistry::AddComponent<TerrainPieceRenderer>("TerrainPieceRenderer");
  TypeRegistry::AddComponent<SceneObjectsInstancer>("SceneObjectsInstancer");
  TypeRegistry::AddComponent<DayNightCycle>("DayNightCycle");
  TypeRegistry::AddComponent<ObjectDestructor>("ObjectDestructor");
  TypeRegistry::AddComponent<SceneObjectsDestructor>("SceneObjectsDestructor");
  TypeRegistry::AddComponent<OnDestroyCall>("OnDestroyCall");
  TypeRegistry::AddComponent<NightOnly>("NightOnly");
  // KeepBehindCamera can share an object with SceneObjectsDestructor, moving the zone along behind
  // the view.
  TypeRegistry::AddComponent<KeepBehindCamera>("KeepBehindCamera");
  TypeRegistry::AddComponent<MapPreviewController>("MapPreviewController");
}
