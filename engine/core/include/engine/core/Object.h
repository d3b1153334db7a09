#pragma once
// Base of everything the scene owns or the resources hold. An object can be destroyed while
// others still hold handles to it: a Ref<T> then reads as none (compares equal to nullptr).

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
struct ObjectControl {
  Object* object = nullptr;  // cleared when the object is destroyed
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  std::uint64_t instanceId() const { return m_id; }

  /// True once Destroy has been asked for, before the object is really gone at the end of the frame.
  bool destroyPending() const { return m_destroyPending; }

  /// Destroys a game object (with its children) or a component at the end of the current frame.
  static void Destroy(Object* object);

  const std::shared_ptr<detail::ObjectControl>& control() const { return m_control; }

 protected:
  friend class Engine;
  friend class GameObject;
  void MarkDestroyPending() { m_destroyPending = true; }

  // Declared first so they share the first cache line with the virtual table pointer: the frame
  // loop reads them for every component it visits.
  bool m_destroyPending = false;
  /// State bits a subclass keeps hot for the frame loop (a component's started and enabled state).
  std::uint8_t m_loopState = 0;

 private:
  std::uint64_t m_id;
  std::shared_ptr<detail::ObjectControl> m_control;
  std::string m_name;
};

/// Non-owning handle that knows when its object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* object) {        // NOLINT: handles are taken from raw pointers all over the game
    if (object) {
      m_ptr = object;
      m_control = static_cast<const Object*>(object)->control();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const { return m_control && m_control->object ? m_ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  template <class U>
  bool operator==(const Ref<U>& other) const { return get() == other.get(); }

 private:
  T* m_ptr = nullptr;
  std::shared_ptr<detail::ObjectControl> m_control;
};

}  // namespace engine
