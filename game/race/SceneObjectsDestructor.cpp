#include "race/SceneObjectsDestructor.h"

#include <vector>

#include "engine/physics/Collider2D.h"

void SceneObjectsDestructor::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& entering = other.gameObject();
  std::vector<engine::GameObject*> keep;
  for (auto& child : entering.children())
    if (child->GetComponent<engine::Collider2D>()) keep.push_back(child.get());
  for (auto* child : keep) child->transform().SetParent(nullptr);
  engine::Object::Destroy(&entering);
}
