#pragma once
// Box2D's contact callbacks: the layer filter for new contacts, and trigger overlaps collected
// while the world steps (game code never runs inside Box2D's callbacks; the events are handed out
// after the step). A collider may touch a trigger through several contacts (chain edges, split
// polygons), so overlaps are counted per pair of colliders: enter at the first, exit at the last.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "LayerCollisionMatrix.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;

class ContactEvents final : public b2ContactListener, public b2ContactFilter {
 public:
  struct TriggerEvent {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    bool enter;
  };

  explicit ContactEvents(const LayerCollisionMatrix& layers) : m_layers(layers) {}

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  bool hasEvents() const { return !m_events.empty(); }
  /// The events collected since the last call, in order.
  std::vector<TriggerEvent> TakeEvents();

 private:
  static std::pair<std::uint64_t, std::uint64_t> Key(const Collider2D& a, const Collider2D& b);
  /// The two colliders of a contact that involves a trigger.
  static bool TriggerPair(b2Contact* contact, Collider2D*& a, Collider2D*& b);

  const LayerCollisionMatrix& m_layers;
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> m_overlaps;
  std::vector<TriggerEvent> m_events;
};

}  // namespace engine
