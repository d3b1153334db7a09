/*
 * Writes a rotation matrix, derived from the car's x position, to its renderers on drawn frames.
 */
#include "tuning/ReflectionsController.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

void ReflectionsController::Deserialize(const engine::FieldReader& r) { r.Read("factor", factor); }

void ReflectionsController::UpdateRenderers() {
  renderers = GetComponentsInChildren<engine::Renderer>();
  // Remembering the version lets Update notice later hierarchy changes and collect again before
  // using stale pointers.
  m_collectedAt = gameObject().subtreeVersion();
}

void ReflectionsController::Start() {
  if (engine::Engine::Current().scenes().activeSceneName() != kRaceScene) {
    // Destruction is only pending after this call, which is why Update checks for it too.
    engine::Object::Destroy(this);
    return;
  }
  UpdateRenderers();
}

void ReflectionsController::Update() {
  // Only drawn frames show the reflection: a run without a render system turns nothing.
  if (destroyPending() || !engine::RenderSystem::Current()) return;
  if (m_collectedAt != gameObject().subtreeVersion()) UpdateRenderers();
  // With factor 0.01, x = 25 gives -90 degrees, and 100 units make a full turn.
  const float degrees = factor * transform().position().x * -360.0f;
  const engine::Matrix4x4 m = engine::Matrix4x4::TRS(
      {}, engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()), engine::Vector3::one());
  for (engine::Renderer* r : renderers) r->SetPropertyMatrix(kMatrixProperty, m);
}
