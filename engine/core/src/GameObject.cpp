#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

// Only the global count: the parent may be going too (a scene's teardown); whoever takes a child
// out of a living parent touches that parent.
GameObject::~GameObject() { ++s_treeVersion; }

void GameObject::TouchTree() {
  const std::uint64_t version = ++s_treeVersion;
  for (GameObject* g = this; g; g = g->m_parent) g->m_subtreeVersion = version;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::Current();
  GameObject* go = e.scenes().activeScene().CreateGameObject(std::move(name));
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

GameObject* GameObject::Find(std::string_view name) {
  Engine& e = Engine::Current();
  for (Scene* s : e.scenes().loadedScenes()) {
    // Depth first over each root, active objects only.
    std::vector<GameObject*> stack;
    for (auto it = s->m_roots.rbegin(); it != s->m_roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      if (!g->activeInHierarchy() || g->destroyPending()) continue;
      if (g->name() == name) return g;
      for (auto it = g->m_children.rbegin(); it != g->m_children.rend(); ++it) stack.push_back(it->get());
    }
  }
  return nullptr;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->m_parent) g = g->m_parent;
  return g->m_scene;
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  TouchTree();
  UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
  TouchTree();  // again: OnEnable and OnDisable may have walked the tree half updated
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && m_activeSelf;
  if (now == m_activeInHierarchy) {
    // Children may still differ after a re-parent under an object of another state.
    for (auto& c : m_children) c->UpdateActiveInHierarchy(now);
    return;
  }
  m_activeInHierarchy = now;
  m_subtreeVersion = ++s_treeVersion;  // caches kept for this subtree must see the new state
  Engine* e = Engine::TryCurrent();
  if (e) {
    for (std::size_t i = 0; i < m_components.size(); ++i) {
      Component* c = m_components[i].get();
      if (now)
        e->ActivateComponent(c);
      else
        e->DeactivateComponent(c);
    }
  }
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->UpdateActiveInHierarchy(now);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->m_gameObject = this;
  m_components.push_back(std::move(component));
  TouchTree();
  Engine::Current().RegisterComponent(raw);
  TouchTree();  // again: Awake and OnEnable may have walked the tree before it was complete
  return raw;
}

}  // namespace engine
