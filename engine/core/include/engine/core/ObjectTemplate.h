#pragma once
// A template of an object tree: read from data ({"type": "ObjectTemplate", "root": {...}}) or
// made in code with a builder. Instantiate makes a fresh copy of the tree.
//
// Node format: {"name", "tag", "layer" (name), "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type": "Name", ...fields}], "children": [nodes]}; a node may instead
// be {"template": "path", ...overrides of name/position/rotation/scale/active} to nest another
// template. A key that neither the node nor a component reads is logged once per file and key.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class ObjectTemplate : public Asset {
 public:
  using Builder = std::function<void(GameObject& root)>;

  ObjectTemplate() = default;
  /// A template made in code: the builder fills a fresh root object.
  explicit ObjectTemplate(std::string name, Builder builder);
  static std::shared_ptr<ObjectTemplate> FromJson(const nlohmann::json& root, std::string source);

  void Deserialize(const FieldReader& reader) override;
  const nlohmann::json& rootNode() const { return m_root; }
  const std::string& sourceName() const { return m_source; }

 private:
  friend GameObject* Instantiate(const ObjectTemplate&, Vector3, Quaternion, Transform*);
  nlohmann::json m_root;
  std::string m_source;
  Builder m_builder;
};

/// Makes a copy of the template at a world position and rotation, under `parent` when given
/// (keeping that world placement). Returns the new root, already awake.
GameObject* Instantiate(const ObjectTemplate& original, Vector3 position = {},
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);

}  // namespace engine
