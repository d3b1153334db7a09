/*
 * Numbers objects from 1 upwards and gives each a shared control block, whose pointer is cleared
 * on destruction so that its holders can tell the object is gone.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::uint64_t NextId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Object::Object() : m_id(NextId()), m_control(std::make_shared<detail::ObjectControl>()) { m_control->object = this; }

Object::~Object() { m_control->object = nullptr; }

// Only queues the object; without a current engine nothing happens.
void Object::Destroy(Object* object) {
  if (!object || object->m_destroyPending) return;
  if (Engine* e = Engine::TryCurrent()) {
    e->QueueDestroy(object);
  }
}

}  // namespace engine
