#pragma once
// Reading a list of references to components of the scene, as handles that read as none once
// their object is gone (one object or component: FieldReader's own ReadObject and ReadComponent).
// An entry is a path ("UI/Panel/OK": the object's first component of the wanted kind) or a record
// {"path": "UI/Panel/OK", "type": "Button"} that names which of the object's components it means,
// by the type name the scene files use. An entry that leads nowhere, or to an object without that
// component, is logged with the file and field and left out.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace game {

/// The component one entry names (see above), or null after a warning.
template <class T>
T* ReadComponentEntry(const engine::FieldReader& r) {
  const auto& node = r.node();
  std::string path, type;
  if (node.is_string()) {
    path = node.template get<std::string>();
  } else if (node.is_object() && r.Has("path")) {
    r.Read("path", path);
    r.Read("type", type);
  } else {
    r.Warn("", "expected a path or a record with a \"path\"");
    return nullptr;
  }
  engine::GameObject* go = r.ResolveObject(path);
  if (go && type.empty())
    if (T* found = go->GetComponent<T>()) return found;
  if (go && !type.empty())
    for (const auto& c : go->components())
      if (engine::TypeRegistry::IsComponentOf(*c, type))
        if (T* found = dynamic_cast<T*>(c.get())) return found;
  r.Warn("", "no object with the expected component" + (type.empty() ? std::string() : " " + type) + " at \"" + path + "\"");
  return nullptr;
}

/// Every entry of the array `key`; entries that lead nowhere are logged and left out.
template <class T>
void ReadRefArray(const engine::FieldReader& reader, std::string_view key, std::vector<engine::Ref<T>>& out) {
  reader.ForEach(key, [&](const engine::FieldReader& r, std::size_t) {
    if (T* found = ReadComponentEntry<T>(r)) out.emplace_back(found);
  });
}

}  // namespace game
