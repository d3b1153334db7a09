#pragma once
// A named object in a scene: a transform, components and child objects, all owned by it.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
 public:
  /// Creates an object in the active scene, under `parent` when given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  /// First active object with that name in the loaded scenes, or nullptr.
  static GameObject* Find(std::string_view name);

  explicit GameObject(std::string name);
  ~GameObject() override;

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }

  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  /// The scene this object belongs to (its root's scene).
  Scene* scene() const;
  GameObject* parent() const { return m_parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  /// Attaches a component made elsewhere (by type name from data); returns it.
  Component* AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyPending()) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : m_children)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->m_parent)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  /// Grows whenever any object's children, order, active state, components or pending destruction
  /// change, so walk orders cached from the tree know when to be built again.
  static std::uint64_t treeVersion() { return s_treeVersion; }
  /// Changes whenever the same kind of change happens in this object's own subtree (itself
  /// included) or the object moves to another parent; never the same for two objects' lives, so a
  /// cache kept for one subtree is not rebuilt by changes elsewhere.
  std::uint64_t subtreeVersion() const { return m_subtreeVersion; }

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyPending()) out.push_back(t);
    for (auto& ch : m_children) ch->CollectInChildren<T>(out, includeInactive);
  }
  void UpdateActiveInHierarchy(bool parentActive);
  /// Marks a change in this object's subtree: its own version and its ancestors' grow.
  void TouchTree();

  static inline std::uint64_t s_treeVersion = 1;

  Transform m_transform{*this};
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  GameObject* m_parent = nullptr;
  Scene* m_scene = nullptr;  // set on roots only
  std::uint64_t m_subtreeVersion = ++s_treeVersion;
  std::vector<std::unique_ptr<Component>> m_components;
  std::vector<std::unique_ptr<GameObject>> m_children;
};

}  // namespace engine
