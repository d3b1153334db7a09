/*
 * Receives Box2D's contact callbacks, filters pairs by layer and condenses fixture overlaps into
 * trigger events between colliders. Events wait in a queue until TakeEvents empties it.
 */
#include "ContactEvents.h"

#include "Box2DConvert.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// Sorting the ids makes the key independent of fixture order: (7, 3) and (3, 7) both give (3, 7).
std::pair<std::uint64_t, std::uint64_t> ContactEvents::Key(const Collider2D& a, const Collider2D& b) {
  const std::uint64_t x = a.instanceId(), y = b.instanceId();
  return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

bool ContactEvents::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider2D* a = ColliderOf(fixtureA);
  const Collider2D* b = ColliderOf(fixtureB);
  if (!a || !b) return true;
  return m_layers.Collides(a->m_layer, b->m_layer);
}

bool ContactEvents::TriggerPair(b2Contact* contact, Collider2D*& a, Collider2D*& b) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return false;
  a = ColliderOf(fa);
  b = ColliderOf(fb);
  return a && b && a != b;
}

void ContactEvents::BeginContact(b2Contact* contact) {
  Collider2D *a = nullptr, *b = nullptr;
  if (!TriggerPair(contact, a, b)) return;
  // Colliders may have several fixtures: if two of them overlap the other collider, the count goes
  // 1, 2 and one enter event is queued. The exit event follows when EndContact brings it back to
  // 0.
  if (++m_overlaps[Key(*a, *b)] == 1) m_events.push_back({a, b, true});
}

void ContactEvents::EndContact(b2Contact* contact) {
  Collider2D *a = nullptr, *b = nullptr;
  if (!TriggerPair(contact, a, b)) return;
  auto it = m_overlaps.find(Key(*a, *b));
  if (it == m_overlaps.end()) return;
  if (--it->second > 0) return;
  m_overlaps.erase(it);
  m_events.push_back({a, b, false});
}

std::vector<ContactEvents::TriggerEvent> ContactEvents::TakeEvents() {
  std::vector<TriggerEvent> out;
  out.swap(m_events);
  return out;
}

}  // namespace engine
