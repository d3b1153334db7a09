#pragma once
// Placement of a game object in its parent's frame, with world placement derived on demand and
// cached until the object or an ancestor moves.

#include <cstdint>
#include <string_view>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *m_gameObject; }
  const std::string& name() const;

  // Hierarchy (the order of children is the sibling order).
  Transform* parent() const;
  /// Moves this object under `parent` (nullptr: scene root). With worldPositionStays the world
  /// position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Finds a descendant by a path of names separated by '/', e.g. "Body/Lights".
  Transform* Find(std::string_view path) const;
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Local placement.
  Vector3 localPosition() const { return m_localPosition; }
  Quaternion localRotation() const { return m_localRotation; }
  Vector3 localScale() const { return m_localScale; }
  Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  // World placement.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  /// World scale, ignoring the skew that rotated non-uniform parents would add.
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  /// Turns the object so that its up axis points along `direction`.
  void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }
  /// Turns the object so that its forward axis points along `direction`.
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  /// Direction only: rotation, no scale.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  /// Vector with rotation and scale, no translation.
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  /// Changes whenever the world placement of this object changes (its own or an ancestor's move).
  std::uint64_t version() const { return m_version; }

 private:
  void MarkDirty();
  void UpdateWorld() const;

  GameObject* m_gameObject;
  Vector3 m_localPosition;
  Quaternion m_localRotation;
  Vector3 m_localScale = Vector3::one();

  mutable bool m_dirty = true;
  mutable Matrix4x4 m_localToWorld;
  mutable Quaternion m_worldRotation;
  mutable Vector3 m_worldScale = Vector3::one();
  std::uint64_t m_version = 0;
};

}  // namespace engine
