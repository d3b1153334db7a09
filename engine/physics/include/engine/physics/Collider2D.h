#pragma once
// Base of the 2D colliders. A collider puts its shapes on the nearest enabled Rigidbody2D of its
// object or its ancestors; without one it sits on a static body of its own at the object's pose.
// Shapes are given in the collider object's local space and follow its scale.
//
// Friction and bounciness come from a PhysicsMaterial2D shared with other colliders (the asset),
// or from the collider's own copy once material() has been asked for, so edits to one wheel do not
// reach the other cars that share the asset. Material edits take effect at the next physics step.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class FixtureBuilder;
class PhysicsWorld;
class Rigidbody2D;
struct BodyFrame;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  /// Local offset of the shape from the object's origin.
  Vector2 offset() const { return m_offset; }
  void SetOffset(Vector2 offset);
  /// A trigger senses overlaps (OnTriggerEnter2D / OnTriggerExit2D) and has no collision response.
  bool isTrigger() const { return m_isTrigger; }
  void SetIsTrigger(bool isTrigger);
  /// kg per square unit; gives the mass when the body uses auto mass, else the mass distribution.
  float density() const { return m_density; }
  void SetDensity(float density);

  /// The material used, possibly shared with other colliders; nullptr means the defaults.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return m_material; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
  /// This collider's own material: the first call replaces the shared material by a copy of it
  /// (or of the defaults), so that edits stay on this collider.
  PhysicsMaterial2D& material();
  bool hasOwnMaterial() const { return m_ownMaterial; }
  float friction() const;
  float bounciness() const;

  /// The body the shapes are on; nullptr for a collider on its own static body.
  Rigidbody2D* attachedRigidbody() const { return m_rigidbody; }
  /// True when the shapes exist in the world (enabled, and not waiting for a body).
  bool isInWorld() const { return !m_fixtures.empty(); }

  /// Touching another non-trigger collider now (contacts of the last physics step).
  bool IsTouchingAnything() const { return IsTouchingLayers(~0); }
  bool IsTouchingLayers(int layerMask) const;
  bool IsTouching(const Collider2D& other) const;
  bool OverlapPoint(Vector2 worldPoint) const;

  /// The type name used in log lines ("CircleCollider2D").
  virtual std::string_view typeName() const = 0;

  /// Fields: offset, isTrigger, density, sharedMaterial (asset path).
  void Deserialize(const FieldReader& reader) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Puts this collider's shapes, in local space, into the builder.
  virtual void BuildShapes(FixtureBuilder& builder) const = 0;
  /// Rebuilds the shapes after a change of a shape field; a no-op while not in the world.
  void ShapeChanged();
  /// The points moved by `offset`.
  std::vector<Vector2> WithOffset(const std::vector<Vector2>& points) const;

 private:
  friend class Rigidbody2D;
  friend class PhysicsWorld;
  friend class ContactEvents;

  /// Finds the body and creates the shapes; waits in the world's queue when the body is not made yet.
  void Attach();
  /// Removes the shapes (and the own static body); `requeue` lets it find another body later.
  void Detach(bool requeue);
  void CreateFixtures(const BodyFrame& frame);
  void DestroyFixtures();
  void ApplyMaterial();
  /// Has Box2D check this collider's contacts against the layer matrix again.
  void Refilter();
  /// Before a step: notices moves, scale changes, layer and material edits.
  void SyncBeforeStep();
  bool Touching(int layerMask, const Collider2D* only) const;
  Rigidbody2D* FindRigidbody() const;

  PhysicsWorld* m_world = nullptr;
  Rigidbody2D* m_rigidbody = nullptr;
  b2Body* m_body = nullptr;  // the body holding the fixtures
  bool m_ownsBody = false;   // a static body made for this collider
  bool m_queued = false;     // waiting in the world's attach queue
  std::vector<b2Fixture*> m_fixtures;
  float m_frame[6] = {1, 0, 0, 1, 0, 0};  // local-to-body mapping the fixtures were made with
  std::uint64_t m_syncedVersion = 0;
  std::uint64_t m_materialVersion = 0;
  int m_layer = 0;

  Vector2 m_offset;
  bool m_isTrigger = false;
  float m_density = 1.0f;
  std::shared_ptr<PhysicsMaterial2D> m_material;
  bool m_ownMaterial = false;
};

}  // namespace engine
