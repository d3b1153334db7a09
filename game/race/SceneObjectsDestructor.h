#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

/// A trigger zone that removes every object entering it; the entering object's direct children
/// that carry a collider of their own are detached to the scene root first and survive. Moving
/// bodies are caught by the zone's trigger; colliders without a moving body (scenery) never touch
/// a trigger, so each frame the zone also looks up what overlaps its box (its BoxCollider2D).
class SceneObjectsDestructor : public engine::Component {
 public:
  /// Layers of the colliders the zone removes (scene data: the scenery, not the cars or the ground).
  int layers = engine::Physics2D::AllLayers;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Removes the resting colliders' objects that overlap the zone's box.
  void Update() override;
  /// Reads "layers" (layer names).
  void Deserialize(const engine::FieldReader& reader) override;

 private:
  void Remove(engine::GameObject& entering);
};
