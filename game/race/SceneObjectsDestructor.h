#pragma once

#include "engine/core/Component.h"

/// A trigger zone that removes every object entering it; the entering object's direct children
/// that carry a collider of their own are detached to the scene root first and survive.
class SceneObjectsDestructor : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
