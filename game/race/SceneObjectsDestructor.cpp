/*
 * Clears objects from a zone by two routes that both end in Remove. The trigger callback handles
 * colliders reported by physics and filters them by layer itself; Update queries the zone's box,
 * passes the mask to the query and skips dynamic bodies, which are left to the trigger.
 */
#include "race/SceneObjectsDestructor.h"

#include <cmath>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "race/LayerMaskField.h"

namespace {
bool OnLayers(const engine::GameObject& go, int mask) {
  const int layer = go.layer();
  // The range test must come first, since shifting by a negative or too large count is undefined.
  return layer >= 0 && layer < engine::Layers::kCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

// Moving bodies report their own entry through the trigger.
bool Resting(const engine::Collider2D& c) {
  const engine::Rigidbody2D* body = c.attachedRigidbody();
  return !body || body->bodyType() != engine::RigidbodyType2D::Dynamic;
}
}  // namespace

void SceneObjectsDestructor::OnTriggerEnter2D(engine::Collider2D& other) {
  if (OnLayers(other.gameObject(), layers)) Remove(other.gameObject());
}

void SceneObjectsDestructor::Update() {
  auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!box || !box->enabled()) return;
  // The box as the transform has it now (the zone moves with the camera; its own shape may lag).
  const engine::Vector3 scale = transform().lossyScale();
  const engine::Vector3 p = transform().position();
  // The offset is in local units, so it is scaled first: position 10, offset 1 and scale 2 put the
  // centre at 12.
  const engine::Vector2 centre{p.x + box->offset().x * scale.x, p.y + box->offset().y * scale.y};
  // A mirrored object has a negative scale; the absolute value keeps the low corner below the high
  // one.
  const engine::Vector2 half{std::abs(box->size().x * scale.x) * 0.5f, std::abs(box->size().y * scale.y) * 0.5f};
  for (engine::Collider2D* c : engine::Physics2D::OverlapAreaAll(centre - half, centre + half, layers)) {
    // The zone's own collider lies inside the area searched, and without this test the zone could
    // remove itself.
    if (&c->gameObject() == &gameObject() || !Resting(*c)) continue;
    Remove(c->gameObject());
  }
}

void SceneObjectsDestructor::Remove(engine::GameObject& entering) {
  // Gathered before any detaching, because SetParent changes the child list this loop walks.
  std::vector<engine::GameObject*> keep;
  for (auto& child : entering.children())
    if (child->GetComponent<engine::Collider2D>()) keep.push_back(child.get());
  // Must precede Destroy, which takes the remaining children along with the object.
  for (auto* child : keep) child->transform().SetParent(nullptr);
  engine::Object::Destroy(&entering);
}

void SceneObjectsDestructor::Deserialize(const engine::FieldReader& r) { ReadLayerMask(r, "layers", layers); }
