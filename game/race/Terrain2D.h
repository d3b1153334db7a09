#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Vector2.h"

namespace engine {
class Material;
class PhysicsMaterial2D;
}  // namespace engine

/// A race ground built ahead of time by the map tool and stored with the map: the ground profile,
/// its pieces (each drawn and collided as one object) and the objects to put on the ground. While
/// the race runs it only places the listed objects, in x order, as the car comes within reach.
class Terrain2D : public engine::Component {
 public:
  /// One drawn and collided stretch of the profile: points [start, end].
  struct TerrainPiece {
    engine::Ref<engine::GameObject> piece;
    int start = 0;
    int end = 0;
  };
  /// Ground look and physics: the fill below the profile and how deep it reaches.
  struct TerrainSettings {
    std::shared_ptr<engine::Material> material;
    float height = 0.0f;
    int CurveSmooth = 5;
    float maxCurveError = 5.0f;
    /// The friction of the ground's colliders (the map tool's addition: the race surface's grip).
    std::shared_ptr<engine::PhysicsMaterial2D> physicsMaterial;
  };
  /// The road band along the top edge of the ground.
  struct CapSettings {
    bool build = true;
    std::shared_ptr<engine::Material> material;
    float offset = 0.0f;
  };
  /// One object to place, at `position` relative to the terrain.
  struct GameTerrainObject {
    std::shared_ptr<engine::ObjectTemplate> objectTemplate;
    engine::Vector2 position{};
  };

  /// How far ahead of the car (world units) the listed objects are placed.
  static constexpr float kPlaceAhead = 30.0f;

  /// The player's car; set by the race (or preview) when the scene starts. Nothing is placed without it.
  engine::Ref<engine::GameObject> vehicle;
  int pixelsForUnit = 100;
  bool splitTerrainMesh = false;
  int piecesWidth = 100;
  TerrainSettings terrainSettings;
  CapSettings capSettings;
  /// The ground profile, relative to the terrain, ascending in x.
  std::vector<engine::Vector2> points;
  std::vector<TerrainPiece> pieces;
  /// Sorted by ascending x.
  std::vector<GameTerrainObject> instanceObjects;
  int nextObj = 0;

  /// Builds the piece objects (renderer and ground collider) that the stored data leaves unset;
  /// on the first frame, so code that makes a terrain can fill it first.
  void Start() override;
  /// Places at most one listed object, when it is within kPlaceAhead of the car.
  void Update() override;
  /// Reads the stored terrain: "points", "pieces" ([{start, end}]), "instanceObjects"
  /// ([{objectTemplate: path, position}]), "terrainSettings", "capSettings" and the authoring values.
  void Deserialize(const engine::FieldReader& reader) override;

  /// Ground height of the profile at world x (the end heights outside it); 0 without points.
  float HeightAt(float worldX) const;

 private:
  void BuildPiece(TerrainPiece& piece, int index);
};
