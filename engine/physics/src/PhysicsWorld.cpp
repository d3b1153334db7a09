#include "PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "Box2DConvert.h"
#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {

namespace {

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

bool InMask(int layer, int mask) {
  return layer >= 0 && layer < Layers::kCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

class RayCollector final : public b2RayCastCallback {
 public:
  RayCollector(int mask, bool hitTriggers, bool all) : m_mask(mask), m_hitTriggers(hitTriggers), m_all(all) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    if (!c || (fixture->IsSensor() && !m_hitTriggers) || !InMask(c->gameObject().layer(), m_mask)) return -1.0f;
    hits.push_back({c, {normal.x, normal.y}, fraction});
    // Clipping the ray to this hit makes later reports nearer ones.
    return m_all ? 1.0f : fraction;
  }

  struct Hit {
    Collider2D* collider;
    Vector2 normal;
    float fraction;
  };
  std::vector<Hit> hits;

 private:
  int m_mask;
  bool m_hitTriggers;
  bool m_all;
};

// Gathers the fixtures whose shapes truly overlap a box (Box2D's query only compares bounding boxes).
class AreaCollector final : public b2QueryCallback {
 public:
  AreaCollector(const b2AABB& box, int mask, bool hitTriggers) : m_mask(mask), m_hitTriggers(hitTriggers) {
    const b2Vec2 centre = box.GetCenter(), half = box.GetExtents();
    m_box.SetAsBox(std::max(half.x, b2_linearSlop), std::max(half.y, b2_linearSlop), centre, 0.0f);
  }

  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* c = ColliderOf(fixture);
    if (!c || (fixture->IsSensor() && !m_hitTriggers) || !InMask(c->gameObject().layer(), m_mask)) return true;
    if (std::find(found.begin(), found.end(), c) != found.end()) return true;
    const b2Shape& shape = *fixture->GetShape();
    const b2Transform& pose = fixture->GetBody()->GetTransform();
    for (int child = 0; child < shape.GetChildCount(); ++child)
      if (b2TestOverlap(&m_box, 0, &shape, child, b2Transform(b2Vec2_zero, b2Rot(0.0f)), pose)) {
        found.push_back(c);
        break;
      }
    return true;
  }

  std::vector<Collider2D*> found;

 private:
  b2PolygonShape m_box;
  int m_mask;
  bool m_hitTriggers;
};

// Calls a trigger handler on the components of one object; a handler that throws is logged and
// the others still run.
void NotifyObject(GameObject& target, const Ref<Collider2D>& other, bool enter) {
  std::vector<Ref<Component>> components;
  components.reserve(target.components().size());
  for (auto& c : target.components()) components.emplace_back(c.get());
  for (auto& ref : components) {
    Component* c = ref.get();
    Collider2D* o = other.get();
    if (!o) return;
    if (!c || c->destroyPending() || !c->isActiveAndEnabled()) continue;
    Guarded([&] {
      if (enter)
        c->OnTriggerEnter2D(*o);
      else
        c->OnTriggerExit2D(*o);
    });
  }
}

// The collider's object hears about it, and so does its body's object when that is another one.
void Notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
  Collider2D* s = self.get();
  if (!s || !other) return;
  Ref<GameObject> own = &s->gameObject();
  Ref<GameObject> bodyObject = s->attachedRigidbody() ? &s->attachedRigidbody()->gameObject() : nullptr;
  NotifyObject(*own, other, enter);
  if (bodyObject && bodyObject.get() != own.get()) NotifyObject(*bodyObject, other, enter);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  m_world->SetContactListener(&m_events);
  m_world->SetContactFilter(&m_events);
  // Discrete by default: continuous detection costs about half of every step and is turned on
  // only while some body asks for it.
  m_world->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
  // The engine destroys every object before its systems, so nothing should be left; should a
  // component outlive its world all the same, it must not touch freed Box2D memory.
  for (Rigidbody2D* b : m_bodies) {
    b->m_body = nullptr;
    b->m_world = nullptr;
  }
  for (Collider2D* c : m_colliders) {
    c->m_body = nullptr;
    c->m_fixtures.clear();
    c->m_world = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Current() { return PhysicsSystem::Current().world(); }

b2Body& PhysicsWorld::GroundBody() {
  if (!m_ground) {
    b2BodyDef def;
    m_ground = m_world->CreateBody(&def);
  }
  return *m_ground;
}

void PhysicsWorld::AddBody(Rigidbody2D* body) {
  m_bodies.push_back(body);
  m_sortBodies = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) { std::erase(m_bodies, body); }

void PhysicsWorld::AddCollider(Collider2D* collider) { m_colliders.push_back(collider); }

void PhysicsWorld::RemoveCollider(Collider2D* collider) { std::erase(m_colliders, collider); }

void PhysicsWorld::AddBody3D(Rigidbody* body) { m_bodies3D.push_back(body); }

void PhysicsWorld::RemoveBody3D(Rigidbody* body) { std::erase(m_bodies3D, body); }

template <class T>
void PhysicsWorld::Enqueue(std::vector<T*>& queue, T* item) {
  if (item->m_queued) return;
  item->m_queued = true;
  queue.push_back(item);
}

template <class T>
void PhysicsWorld::Dequeue(std::vector<T*>& queue, T* item) {
  if (!item->m_queued) return;
  item->m_queued = false;
  std::erase(queue, item);
}

void PhysicsWorld::Queue(Collider2D* collider) { Enqueue(m_queuedColliders, collider); }

void PhysicsWorld::Unqueue(Collider2D* collider) { Dequeue(m_queuedColliders, collider); }

void PhysicsWorld::Queue(WheelJoint2D* joint) { Enqueue(m_queuedJoints, joint); }

void PhysicsWorld::Unqueue(WheelJoint2D* joint) { Dequeue(m_queuedJoints, joint); }

void PhysicsWorld::CountContinuousBody(int delta) {
  m_continuousBodies = std::max(0, m_continuousBodies + delta);
  m_world->SetContinuousPhysics(m_continuousBodies > 0);
}

void PhysicsWorld::SetGravity(Vector2 g) {
  if (!IsFinite(g)) {
    Log::Warning("Physics: ignoring a gravity that is not finite");
    return;
  }
  m_world->SetGravity(ToB2(g));
}

void PhysicsWorld::SetGravity3D(Vector3 g) {
  if (!IsFinite(g.xy()) || !std::isfinite(g.z)) {
    Log::Warning("Physics: ignoring a 3D gravity that is not finite");
    return;
  }
  m_gravity3D = g;
}

void PhysicsWorld::SetIterations(int velocity, int position) {
  if (velocity < 1 || position < 1 || velocity > 1000 || position > 1000) {
    Log::Warning("Physics iterations must lie between 1 and 1000; keeping " + std::to_string(m_velocityIterations) +
                 " and " + std::to_string(m_positionIterations));
    return;
  }
  m_velocityIterations = velocity;
  m_positionIterations = position;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  m_layers.Set(a, b, collide);
  // Existing contacts are checked against the new matrix in the next step.
  for (Collider2D* c : m_colliders) c->Refilter();
}

void PhysicsWorld::Flush() {
  if (m_queuedColliders.empty() && m_queuedJoints.empty()) return;
  auto colliders = std::move(m_queuedColliders);
  m_queuedColliders.clear();
  for (Collider2D* c : colliders) c->m_queued = false;
  for (Collider2D* c : colliders) c->Attach();  // may queue itself again
  auto joints = std::move(m_queuedJoints);
  m_queuedJoints.clear();
  for (WheelJoint2D* j : joints) j->m_queued = false;
  for (WheelJoint2D* j : joints) j->TryConnect();
}

int PhysicsWorld::SubstepsFor(float dt) const {
  // Box2D turns a body at most a quarter turn per step (b2_maxRotation): at 0.02 s a wheel would
  // top out at 750 rpm, 85 km/h on a 0.3 m wheel. A world with fast spinning bodies is split into
  // substeps short enough for its fastest one, with room for the speed a step itself adds.
  constexpr float kTurnPerSubstep = 0.35f * b2_pi;
  constexpr int kMaxSubsteps = 8;
  float fastest = 0.0f;
  for (const b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
    fastest = std::max(fastest, std::fabs(b->GetAngularVelocity()));
  const int n = static_cast<int>(std::ceil(fastest * dt / kTurnPerSubstep));
  return std::clamp(n, 1, kMaxSubsteps);
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  Flush();
  for (Collider2D* c : m_colliders) c->SyncBeforeStep();
  PushMovedBodies();
  const int substeps = SubstepsFor(dt);
  for (int i = 0; i < substeps; ++i) m_world->Step(dt / static_cast<float>(substeps), m_velocityIterations, m_positionIterations);
  WriteBackPoses();
  for (Rigidbody* b : m_bodies3D) b->Integrate(dt, m_gravity3D);
  DispatchTriggers();
}

void PhysicsWorld::PushMovedBodies() {
  for (Rigidbody2D* rb : m_bodies) {
    const Transform& t = rb->transform();
    if (t.version() == rb->m_syncedVersion) continue;
    rb->m_syncedVersion = t.version();
    const Vector3 p = t.position();
    const float angle = PlanarAngle(t.rotation());
    if (!IsFinite(p.xy()) || !IsFinite(angle)) {
      Log::Warning("Rigidbody2D on \"" + rb->gameObject().name() + "\": the object was moved to a place that is not "
                   "finite; the body stays where it was");
      rb->m_placedByCode = true;  // and the transform goes back to it
      continue;
    }
    rb->m_z = p.z;
    rb->m_body->SetTransform({p.x, p.y}, angle);
    if (rb->m_body->GetType() != b2_staticBody) rb->m_body->SetAwake(true);
    const int depth = Depth(t);  // a new parent also changes the version
    if (depth != rb->m_depth) {
      rb->m_depth = depth;
      m_sortBodies = true;
    }
  }
}

void PhysicsWorld::WriteBackPoses() {
  if (m_sortBodies) {
    // Parents first: writing a parent moves its children's transforms, which are written after.
    std::stable_sort(m_bodies.begin(), m_bodies.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->m_depth < b->m_depth; });
    m_sortBodies = false;
  }
  for (Rigidbody2D* rb : m_bodies) {
    b2Body* body = rb->m_body;
    Transform& t = rb->transform();
    const bool resting = body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled();
    if (resting && !rb->m_placedByCode && t.version() == rb->m_syncedVersion) continue;
    rb->m_placedByCode = false;
    const b2Vec2& p = body->GetPosition();
    t.SetPositionAndRotation({p.x, p.y, rb->m_z}, PlanarRotation(body->GetAngle()));
    rb->m_syncedVersion = t.version();
    for (Collider2D* c : rb->m_colliders) c->m_syncedVersion = c->transform().version();
  }
}

void PhysicsWorld::DispatchTriggers() {
  if (!m_events.hasEvents()) return;
  // Handlers may change colliders (and so queue more events): those go out after the next step.
  for (const auto& e : m_events.TakeEvents()) {
    Notify(e.a, e.b, e.enter);
    Notify(e.b, e.a, e.enter);
  }
}

std::vector<Collider2D*> PhysicsWorld::OverlapArea(Vector2 a, Vector2 b, int layerMask) {
  if (!IsFinite(a) || !IsFinite(b)) return {};
  Flush();
  b2AABB box;
  box.lowerBound = {std::min(a.x, b.x), std::min(a.y, b.y)};
  box.upperBound = {std::max(a.x, b.x), std::max(a.y, b.y)};
  AreaCollector collector(box, layerMask, m_queriesHitTriggers);
  m_world->QueryAABB(&collector, box);
  return std::move(collector.found);
}

std::vector<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                bool all) {
  std::vector<RaycastHit2D> out;
  if (!IsFinite(origin) || !IsFinite(direction) || direction.sqrMagnitude() < 1e-12f || !(distance > 0.0f))
    return out;
  Flush();
  const float length = std::isinf(distance) ? kInfiniteRayLength : distance;
  const Vector2 dir = direction.normalized();
  RayCollector collector(layerMask, m_queriesHitTriggers, all);
  m_world->RayCast(&collector, ToB2(origin), ToB2(origin + dir * length));
  if (collector.hits.empty()) return out;

  auto& hits = collector.hits;
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& h : hits) {
    if (!all && !out.empty()) break;
    // A chain crossed several times counts once, at its nearest crossing.
    if (std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& o) { return o.collider == h.collider; })) continue;
    RaycastHit2D r;
    r.distance = h.fraction * length;
    r.point = origin + dir * r.distance;
    r.normal = h.normal;
    r.fraction = h.fraction;
    r.collider = h.collider;
    r.rigidbody = h.collider->attachedRigidbody();
    out.push_back(r);
  }
  return out;
}

}  // namespace engine
