/*
 * Measures a target's sprite bounds and eases an orthographic camera towards the position and size
 * that frame them. Update, LateUpdate and FixedUpdate each check updateType, so a single one of
 * them leads to OnUpdateCamera. That method and OnTargetChanged are virtual, so a derived camera
 * can change the movement and still use the measuring and framing helpers.
 */
#include "cameras/TargetFocus.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Cameras {

engine::Transform* TargetFocus::target() const {
  engine::GameObject* go = m_target.get();
  return go ? &go->transform() : nullptr;
}

void TargetFocus::SetTarget(engine::Transform* value) {
  m_target = value ? &value->gameObject() : nullptr;
  OnTargetChanged();
}

void TargetFocus::UpdateBounds() {
  engine::Transform* t = target();
  if (!t) return;
  auto renderers = t->gameObject().GetComponentsInChildren<engine::SpriteRenderer>();
  if (renderers.empty()) return;
  // The union starts from a real sprite, so no empty box at the origin gets drawn into it.
  engine::Bounds b = renderers.front()->bounds();
  for (auto* r : renderers) b.Encapsulate(r->bounds());
  // Kept relative to the target, so framing follows its movement without measuring again: a centre
  // at x 12 with the target at x 10 is stored as 2.
  b.center = b.center - t->position();
  targetBounds = b;
}

void TargetFocus::Awake() {
  camera = GetComponent<engine::Camera>();
  if (camera) camera->orthographic = true;
  UpdateBounds();
}

void TargetFocus::Update() {
  if (updateType == Updates::PerFrame) OnUpdateCamera(engine::Time::deltaTime());
}

void TargetFocus::LateUpdate() {
  if (updateType == Updates::AfterFrame) OnUpdateCamera(engine::Time::deltaTime());
}

void TargetFocus::FixedUpdate() {
  if (updateType == Updates::PerPhysicsStep) StartCoroutine(UpdateAfterPhysicsStep(engine::Time::fixedDeltaTime()));
}

engine::Routine TargetFocus::UpdateAfterPhysicsStep(float stepLength) {
  // The camera must see where this step moved the target, so it waits for the step's end.
  co_await engine::WaitForFixedUpdate{};
  OnUpdateCamera(stepLength);
}

void TargetFocus::SnapToTarget() {
  const float saved = lerp;
  // In this class 1 / 1e-6 clamps to 1, so one call covers the whole distance; a lerp of 0 would
  // divide by zero.
  lerp = 1e-6f;
  OnUpdateCamera(1.0f);
  lerp = saved;
}

void TargetFocus::OnTargetChanged() { UpdateBounds(); }

float TargetFocus::FramingSize(float scale) const {
  const float aspect = camera ? camera->aspect() : 1.0f;
  // Extents and orthographicSize are both half sizes: a half width of 2, a scale of 0.8 and an
  // aspect of 1.25 give 2 / 0.8 / 1.25 = 2.
  return targetBounds.extents.x / scale / aspect;
}

// Needs a live target; OnUpdateCamera checks for one before calling.
engine::Vector2 TargetFocus::DesiredPosition(engine::Vector2 offset) const {
  engine::Vector3 p = target()->position();
  return {p.x + targetBounds.center.x + offset.x, p.y + targetBounds.center.y + offset.y};
}

void TargetFocus::OnUpdateCamera(float deltaTime) {
  if (!target() || !camera) return;
  if (constantBoundsUpdate) UpdateBounds();
  // With lerp 0.2 a step of 0.02 s covers a tenth of the remaining way; a step longer than lerp is
  // clamped, so the camera cannot overshoot.
  const float t = engine::Mathf::Clamp01(deltaTime / lerp);
  const engine::Vector2 desired = DesiredPosition(center);
  engine::Vector3 p = transform().position();
  transform().SetPosition({engine::Mathf::Lerp(p.x, desired.x, t), engine::Mathf::Lerp(p.y, desired.y, t),
                           engine::Mathf::Lerp(p.z, -10.0f, t)});
  camera->orthographicSize = engine::Mathf::Lerp(camera->orthographicSize, FramingSize(targetScale), t);
}

void TargetFocus::Deserialize(const engine::FieldReader& r) {
  engine::Ref<engine::GameObject> go;
  r.ReadObject("target", go);
  // A path that finds no object leaves an earlier target in place.
  if (go) m_target = go;
  r.ReadEnum("updateType", updateType, kUpdatesNames);
  r.Read("lerp", lerp);
  r.Read("targetScale", targetScale);
  r.Read("constantBoundsUpdate", constantBoundsUpdate);
  r.Read("center", center);
  r.Read("relativeCenter", relativeCenter);
}

}  // namespace Cameras
