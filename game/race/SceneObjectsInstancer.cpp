/*
 * Keeps scenery ahead of the camera by comparing its x each frame with the positions at which
 * objects are due, and dropping copies onto the ground there. The random kinds share one running
 * position, lastPosition plus nextDistance, while each special kind carries its own nextPosition.
 * Start must run before Update, because it seeds the draws and sets these positions. All random
 * values pass through RandomRange, so the number and order of its calls decide which scenery a
 * seed gives.
 */
#include "race/SceneObjectsInstancer.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "race/LayerMaskField.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

void SceneObjectsInstancer::Start() {
  currentRandomSeed = randomSeed;
  if (engine::Camera* cam = engine::Camera::main()) player = &cam->gameObject();
  const float x = CameraX();
  // The first draw offsets lastPosition and the second is the gap after it, so with gaps of 10 to
  // 30 the first object stands 20 to 60 units past the camera.
  UpdateNextDistance();
  lastPosition = x + nextDistance;
  UpdateNextDistance();
  for (auto& special : specialObjects) {
    special.nextPosition = x;
    UpdateSpecialObjNextPos(special);
  }
}

void SceneObjectsInstancer::Update() {
  const float x = CameraX();
  // One test per frame, not a loop: a backlog after a camera jump is worked off over the following
  // frames.
  if (x + minDistanceFromPlayer > lastPosition + nextDistance) PlaceRandomObject(x);
  for (auto& special : specialObjects) {
    if (special.nextPosition > CameraX() + minDistanceFromPlayer) continue;
    if (special.objectTemplate) DropOnGround(*special.objectTemplate, special.nextPosition);
    UpdateSpecialObjNextPos(special);
  }
}

void SceneObjectsInstancer::PlaceRandomObject(float cameraX) {
  // The position moves on before a kind is chosen, so a pick without a template still uses up its
  // place and leaves a gap.
  lastPosition += nextDistance;
  const float f = MapFraction(cameraX);
  float sum = 0.0f;
  for (auto& kind : objects) sum += kind.chance.Evaluate(f);
  const float r = RandomRange(0.0f, sum);
  float total = 0.0f;
  for (auto& kind : objects) {
    // Weighted pick: with weights 1 and 3 the sum is 4, and r = 2.5 passes the first total of 1
    // and stops at the second of 4. Both loops must evaluate at the same f for the totals to match
    // the sum.
    total += kind.chance.Evaluate(f);
    if (r > total) continue;
    if (kind.objectTemplate) DropOnGround(*kind.objectTemplate, lastPosition);
    break;
  }
  UpdateNextDistance();
}

void SceneObjectsInstancer::DropOnGround(const engine::ObjectTemplate& tpl, float x) const {
  const engine::RaycastHit2D hit =
      engine::Physics2D::Raycast({x, kRayHeight}, {0.0f, -1.0f}, engine::Mathf::Infinity, rayLayers);
  engine::Instantiate(tpl, {hit.point.x, hit.point.y, 0.0f});
}

void SceneObjectsInstancer::UpdateNextDistance() {
  // The clamp keeps the curve from widening the gaps past their set range or turning them
  // negative. A curve value of 0.2 turns 10 to 30 into 2 to 6.
  const float k = engine::Mathf::Clamp01(distanceDecreaseCurve.Evaluate(MapFraction(CameraX())));
  nextDistance = RandomRange(minRespawnDistance * k, maxRespawnDistance * k);
}

void SceneObjectsInstancer::UpdateSpecialObjNextPos(SpecialObjectSettings& obj) {
  // A spacing of 30 with a curve value of 0.1 gives a step of 33.
  obj.nextPosition += obj.spaceBetween + obj.spaceIncreaseCurve.Evaluate(MapFraction(CameraX())) * obj.spaceBetween;
}

float SceneObjectsInstancer::RandomRange(float min, float max) {
  // Each draw seeds the global generator with the next number of this component's own count. The
  // state is saved before that and put back afterwards, or other users of the generator would see
  // their sequence restart.
  const engine::Random::State saved = engine::Random::state();
  engine::Random::InitState(currentRandomSeed);
  ++currentRandomSeed;
  const float draw = engine::Random::Range(min, max);
  engine::Random::SetState(saved);
  return draw;
}

float SceneObjectsInstancer::CameraX() const { return player ? player->transform().position().x : 0.0f; }

float SceneObjectsInstancer::MapFraction(float x) const {
  // A map without a length is at its end everywhere.
  return maxMapLength > 0 ? engine::Mathf::Clamp01(x / static_cast<float>(maxMapLength)) : 1.0f;
}

void SceneObjectsInstancer::Deserialize(const engine::FieldReader& r) {
  objects.clear();
  r.ForEach("objects", [&](const engine::FieldReader& e, std::size_t) {
    ObjectSettings kind;
    e.ReadAsset("objectTemplate", kind.objectTemplate);
    e.Read("chance", kind.chance);
    objects.push_back(std::move(kind));
  });
  specialObjects.clear();
  r.ForEach("specialObjects", [&](const engine::FieldReader& e, std::size_t) {
    SpecialObjectSettings kind;
    e.ReadAsset("objectTemplate", kind.objectTemplate);
    e.Read("spaceBetween", kind.spaceBetween);
    e.Read("spaceIncreaseCurve", kind.spaceIncreaseCurve);
    specialObjects.push_back(std::move(kind));
  });
  r.Read("randomSeed", randomSeed);
  r.Read("maxMapLength", maxMapLength);
  r.Read("minRespawnDistance", minRespawnDistance);
  r.Read("maxRespawnDistance", maxRespawnDistance);
  r.Read("distanceDecreaseCurve", distanceDecreaseCurve);
  r.Read("minDistanceFromPlayer", minDistanceFromPlayer);
  ReadLayerMask(r, "rayLayers", rayLayers);
}
