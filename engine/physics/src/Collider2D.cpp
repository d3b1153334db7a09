/*
 * Puts a component's shapes into Box2D as fixtures on the nearest active rigid body, or on a
 * static body of its own when there is none. Enabling attaches, or queues the collider until the
 * rigid body has its Box2D body; disabling and destruction detach. Changes of offset, trigger flag
 * and density rebuild the fixtures at once through ShapeChanged, while layer, material and
 * transform changes wait for SyncBeforeStep. Fixtures carry a pointer back to their collider,
 * which the touch queries and ContactEvents rely on.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "BodyFrame.h"
#include "Box2DConvert.h"
#include "DesignerFields.h"
#include "FixtureBuilder.h"
#include "PhysicsWorld.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Moves of a child collider smaller than this (relative to its body) keep the shapes as they are.
constexpr float kFrameTolerance = 1e-5f;

// The range test comes first because shifting by a negative or too large count is undefined. Mask
// 5 accepts layers 0 and 2.
bool InMask(int layer, int mask) {
  return layer >= 0 && layer < Layers::kCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}
}  // namespace

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  // Without a world the collider was never enabled, so there is nothing to undo.
  if (!m_world) return;
  Detach(false);
  m_world->RemoveCollider(this);
}

void Collider2D::OnEnable() {
  if (!m_world) m_world = &PhysicsWorld::Current();
  m_world->AddCollider(this);
  Attach();
}

void Collider2D::OnDisable() {
  if (!m_world) return;
  Detach(false);
  m_world->RemoveCollider(this);
}

// Walks from this object up through its parents, so the nearest usable body wins; disabled bodies
// and those about to be destroyed are passed over.
Rigidbody2D* Collider2D::FindRigidbody() const {
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    for (const auto& c : g->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->destroyPending() && rb->isActiveAndEnabled())
        return rb;
  return nullptr;
}

void Collider2D::Attach() {
  // An existing body means the collider is already attached, so repeated calls do nothing.
  if (!m_world || m_body || destroyPending() || !isActiveAndEnabled()) return;
  Rigidbody2D* rb = FindRigidbody();
  if (rb && !rb->m_body) {
    m_world->Queue(this);  // the body is made when that rigid body is enabled
    return;
  }
  BodyFrame frame;
  if (rb) {
    m_body = rb->m_body;
    m_rigidbody = rb;
    frame = BodyFrame::Between(transform(), rb->transform());
  } else {
    const Transform& t = transform();
    const Vector3 p = t.position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = PlanarAngle(t.rotation());
    if (!IsFinite(FromB2(def.position)) || !IsFinite(def.angle)) {
      Log::Warning(std::string(typeName()) + " on \"" + gameObject().name() + "\": the object's place is not finite; "
                   "the collider is left out");
      return;
    }
    m_body = m_world->world().CreateBody(&def);
    // Marks the static body as ours, so that Detach destroys it; a rigid body's b2Body is left to
    // the rigid body.
    m_ownsBody = true;
    frame = BodyFrame::Between(t, t);
  }
  m_layer = gameObject().layer();
  // The fixtures are built from the current transform, so the next sync has nothing to redo unless
  // it changes again.
  m_syncedVersion = transform().version();
  CreateFixtures(frame);
  if (rb) rb->AttachCollider(this);
}

void Collider2D::Detach(bool requeue) {
  if (m_world) m_world->Unqueue(this);
  if (m_body) {
    // Needs the body alive, so this has to run before the body is destroyed, whether that is done
    // below or by the rigid body.
    DestroyFixtures();
    if (m_ownsBody) m_world->world().DestroyBody(m_body);
  }
  m_body = nullptr;
  m_ownsBody = false;
  if (Rigidbody2D* rb = m_rigidbody) {
    // Cleared before the call, so the collider no longer refers to the rigid body while that drops
    // it from its list.
    m_rigidbody = nullptr;
    rb->DetachCollider(this);
  }
  if (requeue && m_world && !destroyPending() && isActiveAndEnabled()) m_world->Queue(this);
}

void Collider2D::CreateFixtures(const BodyFrame& frame) {
  b2FixtureDef def;
  def.density = m_density;
  def.friction = friction();
  def.restitution = bounciness();
  def.isSensor = m_isTrigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  const Vector3 s = transform().lossyScale();
  // A circle cannot become an ellipse, so radii take the larger axis scale: (2, -3) gives 3.
  const float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
  FixtureBuilder builder(*m_body, frame, def, radiusScale, *this, m_fixtures);
  BuildShapes(builder);
  // Remembered so that ShapeChanged can rebuild with the same mapping and SyncBeforeStep can tell
  // whether the collider moved relative to its body.
  frame.Store(m_frame);
  m_materialVersion = m_material ? m_material->version() : 0;
}

void Collider2D::DestroyFixtures() {
  // Box2D ends the fixtures' contacts here, so triggers see their exits.
  for (b2Fixture* f : m_fixtures) m_body->DestroyFixture(f);
  m_fixtures.clear();
}

// Fixtures are replaced rather than edited, which also ends their current contacts. Without a body
// nothing is needed, as Attach builds from the fields as they then are.
void Collider2D::ShapeChanged() {
  if (!m_body) return;
  DestroyFixtures();
  CreateFixtures(BodyFrame::Load(m_frame));
  if (m_rigidbody) m_rigidbody->ApplyMassData();
}

std::vector<Vector2> Collider2D::WithOffset(const std::vector<Vector2>& points) const {
  std::vector<Vector2> out;
  out.reserve(points.size());
  for (Vector2 p : points) out.push_back(p + m_offset);
  return out;
}

// Brings the fixtures in line with what game code changed since the last sync. Layer and material
// are checked before the transform version, since an unmoved object returns early there.
void Collider2D::SyncBeforeStep() {
  if (!m_body) return;
  const int layer = gameObject().layer();
  if (layer != m_layer) {
    // Has to be stored before Refilter, because ContactEvents::ShouldCollide decides by m_layer
    // when Box2D filters the contacts again.
    m_layer = layer;
    Refilter();
  }
  if ((m_material ? m_material->version() : 0) != m_materialVersion) ApplyMaterial();

  const Transform& t = transform();
  if (t.version() == m_syncedVersion) return;
  // Recorded even if the move is refused below, so a place that is not finite is logged once per
  // change and not on each step.
  m_syncedVersion = t.version();
  // Moved by game code, perhaps to another parent: the nearest body may have changed.
  if (FindRigidbody() != m_rigidbody) {
    Detach(false);
    Attach();
    return;
  }
  BodyFrame frame;
  if (m_ownsBody) {
    const Vector3 p = t.position();
    const float angle = PlanarAngle(t.rotation());
    if (!IsFinite(p.xy()) || !IsFinite(angle)) {
      Log::Warning(std::string(typeName()) + " on \"" + gameObject().name() + "\": the object was moved to a place "
                   "that is not finite; the collider stays where it was");
      return;
    }
    m_body->SetTransform({p.x, p.y}, angle);
    // This frame holds just the scale, so moving or turning the object keeps the fixtures and a
    // change of scale rebuilds them.
    frame = BodyFrame::Between(t, t);
  } else {
    frame = BodyFrame::Between(t, m_rigidbody->transform());
  }
  // Moved with its body: nothing to do. Moved or scaled relative to it: new shapes.
  if (frame.NearlyEquals(BodyFrame::Load(m_frame), kFrameTolerance)) return;
  DestroyFixtures();
  CreateFixtures(frame);
  if (m_rigidbody) m_rigidbody->ApplyMassData();
}

void Collider2D::Refilter() {
  for (b2Fixture* f : m_fixtures) f->Refilter();
  // A body at rest would keep floating on a contact the filter just removed.
  if (m_body && m_body->GetType() != b2_staticBody) m_body->SetAwake(true);
}

void Collider2D::ApplyMaterial() {
  const float f = friction(), r = bounciness();
  for (b2Fixture* fx : m_fixtures) {
    fx->SetFriction(f);
    fx->SetRestitution(r);
  }
  // Box2D mixes the material into each contact when it begins; refresh the running ones.
  for (b2ContactEdge* ce = m_body->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    // The list covers the whole body, which may carry other colliders whose contacts must stay as
    // they are.
    if (ColliderOf(c->GetFixtureA()) == this || ColliderOf(c->GetFixtureB()) == this) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
  m_materialVersion = m_material ? m_material->version() : 0;
}

void Collider2D::SetOffset(Vector2 offset) {
  if (!IsFinite(offset) || offset == m_offset) return;
  m_offset = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
  if (isTrigger == m_isTrigger) return;
  m_isTrigger = isTrigger;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  if (!(density >= 0.0f) || !std::isfinite(density)) {
    Log::Warning(std::string(typeName()) + " on \"" + gameObject().name() + "\": a density must not be negative");
    return;
  }
  if (density == m_density) return;
  m_density = density;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  m_material = std::move(material);
  // Makes the next material() call clone again instead of handing out the shared material for
  // editing.
  m_ownMaterial = false;
}

// The first call swaps in a private clone, or a new default material if there was none, so edits
// do not reach other colliders; later calls return that same instance.
PhysicsMaterial2D& Collider2D::material() {
  if (!m_ownMaterial) {
    m_material = m_material ? m_material->Clone()
                            : std::make_shared<PhysicsMaterial2D>("Default (Instance)", PhysicsMaterial2D::kDefaultFriction,
                                                                  PhysicsMaterial2D::kDefaultBounciness);
    m_ownMaterial = true;
  }
  return *m_material;
}

float Collider2D::friction() const { return m_material ? m_material->friction() : PhysicsMaterial2D::kDefaultFriction; }

float Collider2D::bounciness() const {
  return m_material ? m_material->bounciness() : PhysicsMaterial2D::kDefaultBounciness;
}

// Reads the contacts Box2D already holds, so it reflects the last step and not moves made since.
// Sensors on the other side do not count, but this collider may itself be a trigger.
bool Collider2D::Touching(int layerMask, const Collider2D* only) const {
  if (!m_body) return false;
  for (const b2ContactEdge* ce = m_body->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    b2Fixture* other = ColliderOf(fa) == this ? fb : (ColliderOf(fb) == this ? fa : nullptr);
    if (!other || other->IsSensor()) continue;
    const Collider2D* oc = ColliderOf(other);
    if (!oc || (only && oc != only)) continue;
    if (InMask(oc->m_layer, layerMask)) return true;
  }
  return false;
}

bool Collider2D::IsTouchingLayers(int layerMask) const { return Touching(layerMask, nullptr); }

// The full mask leaves the choice to the identity test.
bool Collider2D::IsTouching(const Collider2D& other) const { return Touching(~0, &other); }

// Tests against the body's pose, so a transform moved by game code counts only after the next
// sync.
bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  for (const b2Fixture* f : m_fixtures)
    if (f->TestPoint(ToB2(worldPoint))) return true;
  return false;
}

// Stores the fields without rebuilding; they take effect when the fixtures are next made.
void Collider2D::Deserialize(const FieldReader& reader) {
  reader.Read("offset", m_offset);
  reader.Read("isTrigger", m_isTrigger);
  ReadNonNegative(reader, "density", m_density);
  reader.ReadAsset("sharedMaterial", m_material);
}

}  // namespace engine
