/*
 * Keeps local position, rotation and scale, and works out world values only when they are asked
 * for. A setter marks the object and its whole subtree dirty; the next world read goes through
 * UpdateWorld, which brings the parent up to date first. The tree itself lives in the GameObjects:
 * a parent or scene owns its objects through unique_ptr lists, so reparenting and reordering move
 * ownership from one place to another.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Shared by all transforms: each MarkDirty takes the next number, so a changed m_version means
// that the transform or one above it changed.
std::uint64_t g_transformVersion = 0;

// A zero divisor gives 0 instead of infinity: (2, 4, 6) by (2, 0, 3) is (1, 0, 2).
Vector3 Divide(Vector3 a, Vector3 b) {
  auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

const std::string& Transform::name() const { return m_gameObject->name(); }

Transform* Transform::parent() const {
  GameObject* p = m_gameObject->m_parent;
  return p ? &p->m_transform : nullptr;
}

int Transform::childCount() const { return static_cast<int>(m_gameObject->m_children.size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = m_gameObject->m_children;
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return &ch[index]->m_transform;
}

// Goes down one path part at a time through direct children; among equal names the first child
// wins. Empty parts and "." are skipped, so "a//b/./" finds the same as "a/b", and an empty path
// gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Transform* next = nullptr;
    for (auto& c : cur->m_gameObject->m_children)
      if (c->name() == part) {
        next = &c->m_transform;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return *t;
}

// Starts at this transform, so it counts as a child of itself; SetParent relies on that to refuse
// an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  GameObject* p = m_gameObject->m_parent;
  if (p) {
    auto& ch = p->m_children;
    for (std::size_t i = 0; i < ch.size(); ++i)
      if (ch[i].get() == m_gameObject) return static_cast<int>(i);
  } else if (Scene* s = m_gameObject->m_scene) {
    auto& roots = s->m_roots;
    for (std::size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == m_gameObject) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == m_gameObject; });
    if (it == list.end()) return;
    // Ownership must leave the slot before the erase, or erasing would destroy the object.
    auto owned = std::move(*it);
    list.erase(it);
    // Clamped after the erase, when size() is the last valid slot: with three siblings, 1 << 30
    // becomes 2, the end of the list.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
    m_gameObject->TouchTree();
  };
  if (GameObject* p = m_gameObject->m_parent)
    move(p->m_children);
  else if (Scene* s = m_gameObject->m_scene)
    move(s->m_roots);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = m_gameObject;
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle

  // World values depend on the old parent, so they are read before the object is detached.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  // Take ownership out of the old place.
  std::unique_ptr<GameObject> owned;
  // Remembered before detaching, so an object that becomes a root stays in its scene; the active
  // scene is used only if it had none.
  Scene* scene = self->scene();
  if (GameObject* old = self->m_parent) {
    auto& ch = old->m_children;
    auto it = std::find_if(ch.begin(), ch.end(), [&](auto& p) { return p.get() == self; });
    owned = std::move(*it);
    ch.erase(it);
  } else if (self->m_scene) {
    owned = self->m_scene->ReleaseRoot(self);
  }
  // An object with neither parent nor scene has no owner to take it from, and is left unchanged.
  if (!owned) return;
  self->TouchTree();  // the old parent's line, while the object still names it

  if (newParent) {
    self->m_parent = &newParent->gameObject();
    self->m_scene = nullptr;
    newParent->gameObject().m_children.push_back(std::move(owned));
  } else {
    self->m_parent = nullptr;
    Scene* target = scene ? scene : &Engine::Current().scenes().activeScene();
    target->AdoptRoot(std::move(owned));
  }

  if (worldPositionStays) {
    // These setters convert through parent(), so they must run after m_parent has changed. They
    // also mark the subtree dirty, which the other branch has to do itself.
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale is 0
    // gets 0.
    SetLocalScale(Divide(worldScale, parentScale));
  } else {
    MarkDirty();
  }
  bool parentActive = newParent ? newParent->gameObject().activeInHierarchy() : true;
  self->UpdateActiveInHierarchy(parentActive);
  self->TouchTree();  // the new parent's line; again: OnEnable and OnDisable may have walked the tree half updated
}

void Transform::SetLocalPosition(Vector3 p) {
  m_localPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
  m_localRotation = q.normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  m_localScale = s;
  MarkDirty();
}

// Goes through the whole subtree even if this transform is already dirty; stopping early would
// leave the versions below unchanged.
void Transform::MarkDirty() {
  m_dirty = true;
  m_version = ++g_transformVersion;
  for (auto& c : m_gameObject->m_children) c->m_transform.MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!m_dirty) return;
  Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
  // The parent's getters call UpdateWorld in turn, so the update climbs only as far as the nearest
  // clean ancestor.
  if (Transform* p = parent()) {
    m_localToWorld = p->localToWorldMatrix() * local;
    m_worldRotation = (p->rotation() * m_localRotation).normalized();
    // Scales multiply axis by axis without regard to rotation: (2, 1, 1) over (1, 3, 1) gives (2,
    // 3, 1).
    m_worldScale = Vector3::Scale(p->lossyScale(), m_localScale);
  } else {
    m_localToWorld = local;
    m_worldRotation = m_localRotation;
    m_worldScale = m_localScale;
  }
  m_dirty = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return m_localToWorld;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return {m_localToWorld.m[0][3], m_localToWorld.m[1][3], m_localToWorld.m[2][3]};
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return m_worldRotation;
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return m_worldScale;
}

void Transform::SetPosition(Vector3 p) {
  if (Transform* par = parent())
    SetLocalPosition(par->worldToLocalMatrix().MultiplyPoint(p));
  else
    SetLocalPosition(p);
}

void Transform::SetRotation(Quaternion q) {
  // Removes the parent's rotation from the left, the inverse of how UpdateWorld combines the two.
  if (Transform* par = parent())
    SetLocalRotation(Quaternion::Inverse(par->rotation()) * q);
  else
    SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetRotation(q);
  SetPosition(p);
}

}  // namespace engine
