/*
 * Turns a stored ground profile into child objects that collide and draw, then places listed
 * objects as the vehicle advances. Start builds each piece from a copy of its stretch of points,
 * so the points must be complete by then. Update walks instanceObjects with the cursor nextObj and
 * doesn't go back. HeightAt works from the points alone, without asking the colliders, and relies
 * on the ascending x order that Deserialize checks.
 */
#include "race/Terrain2D.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "race/TerrainPieceRenderer.h"

void Terrain2D::Start() {
  const int count = static_cast<int>(points.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    TerrainPiece& p = pieces[i];
    // A piece that already has its object is kept, so nothing is built twice.
    if (p.piece) continue;
    // Both indices are inclusive, and end must lie beyond start so that the piece has at least two
    // points, that is one segment.
    if (p.start < 0 || p.end >= count || p.end <= p.start) {
      engine::Log::Warning("Terrain2D: piece " + std::to_string(i) + " does not fit the " + std::to_string(count) +
                           " points; skipped");
      continue;
    }
    BuildPiece(p, static_cast<int>(i));
  }
}

void Terrain2D::BuildPiece(TerrainPiece& p, int index) {
  auto* go = engine::GameObject::Create("Piece " + std::to_string(index), &transform());
  go->transform().SetLocalPosition({});
  go->SetLayer(engine::Layers::NameToLayer("Ground"));
  // The + 1 takes in the end point: start 0 and end 10 copy 11 points. A next piece starting at 10
  // then meets this one without a gap.
  std::vector<engine::Vector2> line(points.begin() + p.start, points.begin() + p.end + 1);
  auto* edge = go->AddComponent<engine::EdgeCollider2D>();
  edge->SetPoints(line);
  if (terrainSettings.physicsMaterial) edge->SetSharedMaterial(terrainSettings.physicsMaterial);
  auto* look = go->AddComponent<TerrainPieceRenderer>();
  // The points are moved away here, so the collider must have received them before.
  look->SetProfile(std::move(line), terrainSettings.height);
  look->fillMaterial = terrainSettings.material;
  if (capSettings.build) look->capMaterial = capSettings.material;
  look->capOffset = capSettings.offset;
  p.piece = go;
}

void Terrain2D::Update() {
  if (!vehicle || nextObj >= static_cast<int>(instanceObjects.size())) return;
  // Only the entry at the cursor is tested, which is why the list has to be sorted: a far entry
  // holds back all those behind it.
  const GameTerrainObject& next = instanceObjects[static_cast<std::size_t>(nextObj)];
  if (next.position.x > vehicle->transform().position().x + kPlaceAhead) return;
  // The cursor moves on before the template check, so an entry without a template can't block the
  // ones after it.
  ++nextObj;
  if (!next.objectTemplate) return;
  const engine::Vector3 origin = transform().position();
  engine::Instantiate(*next.objectTemplate, {origin.x + next.position.x, origin.y + next.position.y, origin.z + 2.0f});
}

float Terrain2D::HeightAt(float worldX) const {
  if (points.empty()) return 0.0f;
  const engine::Vector3 origin = transform().position();
  const float x = worldX - origin.x;
  if (x <= points.front().x) return origin.y + points.front().y;
  if (x >= points.back().x) return origin.y + points.back().y;
  // Finds the first point beyond x. The two end checks above ensure that it exists and has a
  // predecessor. Between (0, 1) and (10, 3), x = 4 gives s = 0.4 and a height of 1.8 above the
  // origin.
  auto it = std::upper_bound(points.begin(), points.end(), x, [](float v, const engine::Vector2& p) { return v < p.x; });
  const engine::Vector2 b = *it, a = *(it - 1);
  const float s = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
  return origin.y + a.y + (b.y - a.y) * s;
}

void Terrain2D::Deserialize(const engine::FieldReader& r) {
  // Read into a local first, so that data without a car doesn't clear a vehicle that was set
  // before.
  engine::Ref<engine::GameObject> car;
  r.ReadObject("vehicle", car);
  if (car) vehicle = car;
  r.Read("pixelsForUnit", pixelsForUnit);
  r.Read("splitTerrainMesh", splitTerrainMesh);
  r.Read("piecesWidth", piecesWidth);
  if (r.Has("terrainSettings")) {
    engine::FieldReader t = r.Child("terrainSettings");
    t.ReadAsset("material", terrainSettings.material);
    t.Read("height", terrainSettings.height);
    t.Read("CurveSmooth", terrainSettings.CurveSmooth);
    t.Read("maxCurveError", terrainSettings.maxCurveError);
    t.ReadAsset("physicsMaterial", terrainSettings.physicsMaterial);
  }
  if (r.Has("capSettings")) {
    engine::FieldReader c = r.Child("capSettings");
    c.Read("build", capSettings.build);
    c.ReadAsset("material", capSettings.material);
    c.Read("offset", capSettings.offset);
  }
  r.Read("points", points);
  // Points with equal x pass this check. Once the points are emptied, HeightAt returns 0 and Start
  // skips each unbuilt piece with a warning.
  if (!std::is_sorted(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; })) {
    r.Warn("points", "the ground profile is not ascending in x; the terrain is left empty");
    points.clear();
  }
  pieces.clear();
  r.ForEach("pieces", [&](const engine::FieldReader& e, std::size_t) {
    TerrainPiece p;
    e.Read("start", p.start);
    e.Read("end", p.end);
    pieces.push_back(p);
  });
  instanceObjects.clear();
  r.ForEach("instanceObjects", [&](const engine::FieldReader& e, std::size_t) {
    GameTerrainObject o;
    e.ReadAsset("objectTemplate", o.objectTemplate);
    e.Read("position", o.position);
    instanceObjects.push_back(std::move(o));
  });
  // The cursor is part of the stored data, so placing can begin partway through the list.
  r.Read("nextObj", nextObj);
}
